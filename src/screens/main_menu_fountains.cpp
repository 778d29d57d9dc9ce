// The main menu's two fountains of physics balls: blue from "E1", red from
// "E2", swinging from side to side and changing colour about once a second.
#include <cmath>

#include "foundation/startup.h"
#include "platform/runtime/runtime.h"
#include "screens/main_menu.h"
#include "zindles/ball_pictures.h"

namespace nz::screens {

namespace {

namespace particles = platform::particles;

// Index 0 stands for the blue fountain and index 1 for the red one here, in kTypes and in the
// menu's arrays fountains_, ownTypes_ and lastChange_, so a change of order must be made in all of
// them.
constexpr std::array<const char*, 2> kEmitters = {"E1", "E2"};
constexpr std::array<const char*, 2> kTypes = {"BlueBallParticles", "RedBallParticles"};
constexpr double kColourMs = 1000;

// A ball keeps full alpha for 5000 ms and then loses 1 per second, so it reaches 0 at 6000 ms,
// just as its lifetime ends. A change to one of these three values needs the others adjusted, or
// balls vanish while still visible.
particles::ParticleTypeDef ball(const char* image, double speed, particles::BodyMaterial body) {
    return {.image = image,
            .imageWidth = 18,
            .imageHeight = 18,
            .startSpeed = speed,
            .alphaStart = 1,
            .fadeOutSpeed = -1,  // alpha per second
            .fadeOutDelay = 5000,
            .killOffScreen = true,
            .lifetime = 6000,
            .body = std::move(body)};
}

}  // namespace

void MainMenu::createFountains() {
    auto& kit = runtime().particles();
    // A level freezes the kit when it pauses or ends.
    kit.wake();
    const double w = runtime().display().contentWidth(), h = runtime().display().contentHeight();
    auto e1 = kit.newEmitter(kEmitters[0], {.x = w * 0.3, .y = h / 2, .heading = 0, .showMarker = false, .loop = true});
    auto e2 = kit.newEmitter(kEmitters[1], {.x = w * 0.6, .y = h / 2, .heading = 0, .showMarker = false, .loop = true});

    auto blue = ball("images/levels/ball_blue.png", 400,
                     {.density = 0.75, .friction = 0.3, .bounce = 0.2, .radius = 7.5, .isFixedRotation = false,
                      .isSleepingAllowed = true, .isBullet = true, .name = "BOX"});
    blue.autoOrientation = true;  // turns with its flight
    // The result records whether this menu made the type; removeOwnFountains() deletes only the
    // types flagged here and leaves one made elsewhere alone.
    ownTypes_[0] = kit.newType(kTypes[0], blue);
    auto red = ball("images/levels/ball_red.png", 350,
                    {.density = 1, .friction = 0, .bounce = 0.4, .radius = 7.5, .isFixedRotation = true,
                     .isSleepingAllowed = true, .isBullet = true, .name = "BALL"});
    red.startRotation = 180;
    red.useEmitterRotation = false;  // fixed, whatever the swing
    ownTypes_[1] = kit.newType(kTypes[1], red);

    // A name still held elsewhere gives an invalid handle: that fountain is then not made.
    fountains_ = {e1, e2};
    const std::array<double, 2> rates = {8, 6};
    for (std::size_t i = 0; i < fountains_.size(); ++i) {
        auto& emitter = fountains_[i];
        if (!emitter) continue;
        emitter.attach(kTypes[i], rates[i], 99999);
        Group::insert(emitter.display());
        emitter.start();
    }
    // Both fountains count from now, so the first colour change comes a full kColourMs after the
    // build, not on the first frame.
    const double now = runtime().time().now();
    lastChange_ = {now, now};
}

bool MainMenu::move() {
    auto& kit = runtime().particles();
    const double t = runtime().time().now();
    for (std::size_t i = 0; i < fountains_.size(); ++i) {
        auto& emitter = fountains_[i];
        if (!emitter) continue;
        kit.update();
        // The heading swings between -90 and 90 and repeats about every 3142 ms (2 pi times 500).
        // Sine and cosine keep the two a quarter swing apart: when blue passes 0, red is at an
        // extreme.
        emitter.setHeading((i == 0 ? std::sin(t / 500) : std::cos(t / 500)) * 90);
        if (t - lastChange_[i] >= kColourMs) {
            const char* colour = zindles::kBallColours[static_cast<std::size_t>(foundation().random().integer(0, 7))];
            const std::string image = zindles::ballPicture(colour);
            kit.changeType(kTypes[i], [&image](particles::ParticleTypeDef& def) { def.image = image; });
            // Counts on from this frame instead of adding kColourMs, so a long stall is followed
            // by one change, not a burst of them.
            lastChange_[i] = t;
        }
    }
    return true;
}

void MainMenu::cleanUpParticles() {
    auto& kit = runtime().particles();
    for (auto& emitter : fountains_) {
        if (!emitter) continue;
        // The name is copied while the handle is still valid, as deleting the emitter invalidates
        // it.
        const std::string emitterName = emitter.name();
        emitter.stop();
        kit.clearParticles();
        kit.deleteEmitter(emitterName);
    }
    kit.cleanUp();
    // With the flags cleared, a later removeOwnFountains() deletes no types.
    ownTypes_ = {};
}

// The narrow counterpart of cleanUpParticles(): it deletes this menu's emitters and the types it
// made, and does not call the kit's own clean-up.
void MainMenu::removeOwnFountains() {
    auto& kit = runtime().particles();
    for (auto& emitter : fountains_) {
        if (!emitter) continue;
        const std::string emitterName = emitter.name();
        emitter.stop();
        kit.deleteEmitter(emitterName);
    }
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (ownTypes_[i]) kit.deleteType(kTypes[i]);
    ownTypes_ = {};
}

}  // namespace nz::screens
