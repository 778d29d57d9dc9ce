// The explosion effect of explosion.h: four particle types on one emitter that
// stops by itself, and the blast sound the kit plays at each start.
#include "zindles/explosion.h"

#include <array>

#include "foundation/settings.h"
#include "foundation/startup.h"
#include "platform/audio/audio.h"
#include "platform/display/display.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"

namespace nz::zindles::particles {

namespace {

using platform::particles::EmissionShape;
using platform::particles::ParticleTypeDef;

// One row of the emitter's plan: rate and duration together give the size of a burst. The smoke's
// 15 a second for 250 ms comes to about four puffs, sent out between 400 and 650 ms after the
// start; the flash's 50 a second for 50 ms comes to two or three.
struct Attached {
    const char* type;
    double rate;      // particles a second
    double duration;  // ms
    double delay;     // ms
};

// In the order they are attached: the smoke rises late, after the flash and the fire.
constexpr std::array<Attached, 4> kAttached = {{
    {"ExplosionSmoke", 15, 250, 400},
    {"FireballSlow", 20, 200, 0},
    {"FireballBright", 20, 200, 0},
    {"ExplosionFlash", 50, 50, 0},
}};

// Turns a name from kAttached into its full definition. A name that matches none of the first
// three branches gets the flash's values, so a new row in the table needs a branch of its own
// here.
ParticleTypeDef typeOf(std::string_view name) {
    // Shared by all four: nothing turns with the emitter or dies off screen.
    ParticleTypeDef d{.directionVariation = 360, .rotationVariation = 360, .useEmitterRotation = false,
                      .killOffScreen = false};
    if (name == "ExplosionSmoke") {
        d.image = "images/ui/smoke1_light_dark.png";
        d.imageWidth = d.imageHeight = 32;
        d.speedVariation = 50;
        d.rotationChange = 30;
        // Fully transparent at birth, so the smoke comes into view through fadeInSpeed instead of
        // popping up.
        d.alphaStart = 0;
        d.fadeInSpeed = 1.5;
        d.fadeOutSpeed = -0.5;
        d.fadeOutDelay = 500;
        d.scaleStart = 0.5;
        d.scaleVariation = 0.5;
        d.scaleInSpeed = 1;
        d.scaleOutSpeed = 0.01;
        d.scaleOutDelay = 500;
        d.emissionShape = EmissionShape::Ring;
        d.emissionRadius = 30;
        d.lifetime = 1500;
    } else if (name == "FireballSlow") {
        d.image = "images/ui/fireball_medium.png";
        d.imageWidth = d.imageHeight = 32;
        d.startSpeed = 50;
        d.speedVariation = 25;
        d.speedChange = -2;
        d.rotationChange = 20;
        d.alphaStart = 0;
        d.alphaVariation = 0.25;
        d.fadeInSpeed = 2;
        d.fadeOutSpeed = -0.75;
        d.fadeOutDelay = 500;
        d.scaleStart = 0.1;
        d.scaleVariation = 0.2;
        d.scaleInSpeed = 2;
        d.scaleOutSpeed = -0.01;
        d.scaleOutDelay = 1000;
        d.emissionShape = EmissionShape::Ring;
        d.emissionRadius = 5;
        d.lifetime = 1000;
    } else if (name == "FireballBright") {
        d.image = "images/ui/fireball_bright.png";
        d.imageWidth = d.imageHeight = 32;
        d.startSpeed = 75;
        d.speedVariation = 15;
        d.speedChange = -2;
        // Opposite in sign to the slow fireballs' 20, so the two layers of fire turn against each
        // other.
        d.rotationChange = -20;
        d.alphaStart = 1;
        d.alphaVariation = 0.25;
        d.fadeInSpeed = 2;
        d.fadeOutSpeed = -3;
        d.fadeOutDelay = 300;
        d.scaleStart = 0.1;
        d.scaleVariation = 0.2;
        d.scaleInSpeed = 3;
        d.scaleOutSpeed = -0.01;
        d.scaleOutDelay = 500;
        d.emissionShape = EmissionShape::Ring;
        d.emissionRadius = 30;
        d.lifetime = 1000;
    } else {  // ExplosionFlash
        d.image = "images/ui/flare.png";
        d.imageWidth = d.imageHeight = 64;
        d.rotationChange = 0;
        d.alphaStart = 1;
        d.fadeInSpeed = 1;
        d.fadeOutSpeed = -1;
        d.fadeOutDelay = 0;
        d.scaleStart = 2;
        d.scaleInSpeed = 1;
        d.scaleOutSpeed = -1;
        d.scaleOutDelay = 0;
        d.emissionShape = EmissionShape::Point;
        d.lifetime = 500;
    }
    return d;
}

}  // namespace

// Walks the same table and definitions as init, so the pictures made here have the files and sizes
// the particle types will ask for.
Explosion::Explosion(platform::Runtime& runtime, foundation::Foundation& foundation)
    : runtime_(runtime), foundation_(foundation) {
    for (const auto& a : kAttached) {
        const ParticleTypeDef d = typeOf(a.type);
        auto picture = runtime_.display().newImage(d.image, d.imageWidth, d.imageHeight);
        picture->isVisible = false;
        pictures_.push_back(std::move(picture));
    }
}

// The emitter goes first, so it no longer refers to the sound when that is released. The sound is
// tested because it stays empty when no init ran with effects on.
Explosion::~Explosion() {
    deleteEmitter();
    for (const auto& picture : pictures_) picture->removeSelf();
    if (sound_) runtime_.audio().release(sound_);
}

void Explosion::init() {
    auto& kit = runtime_.particles();
    // An existing emitter is left as it is, sound included: a change of the effects setting takes
    // hold here only after the emitter has been deleted and init runs again.
    if (kit.hasEmitter(kEmitter)) return;
    // Types left behind by a deleted emitter are used again, not refused.
    for (const auto& a : kAttached)
        if (!kit.hasType(a.type)) kit.newType(a.type, typeOf(a.type));
    // The position is a placeholder that start() replaces. With loop off, one start gives one
    // round of the four bursts.
    auto emitter = kit.newEmitter(kEmitter, {.x = 0, .y = 0, .heading = 0, .showMarker = false, .loop = false});
    for (const auto& a : kAttached) emitter.attach(a.type, a.rate, a.duration, a.delay);

    // Leaving here still gives a complete emitter, just a silent one.
    if (!foundation_.progress().effectsOn()) return;
    auto& audio = runtime_.audio();
    // The sound outlives deleteEmitter, so a rebuilt emitter takes the one already loaded.
    if (!audio.isLoaded(sound_)) sound_ = audio.loadSound("explosion1.wav");
    emitter.attachSound({.sound = sound_, .play = {.channel = 0, .loops = 0, .fadeIn = 0}, .delay = 0});
}

void Explosion::Update() { runtime_.particles().update(); }

void Explosion::start(double x, double y) {
    auto emitter = runtime_.particles().emitter(kEmitter);
    if (!emitter) return;
    // Ends a run still under way before the emitter is moved, so the new blast begins from its own
    // point.
    emitter.stop();
    emitter.setHeading(0);
    emitter.setPosition(x, y);
    emitter.start();
}

void Explosion::stop() {
    auto& kit = runtime_.particles();
    kit.emitter(kEmitter).stop();
    // Comes after the stop, so that the emitter adds nothing to the emptied screen.
    kit.clearParticles();
}

// Afterwards start() finds no emitter and does nothing until init has built one again.
void Explosion::deleteEmitter() { runtime_.particles().deleteEmitter(kEmitter); }

}  // namespace nz::zindles::particles
