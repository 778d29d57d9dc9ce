// The particle-ball kinds. Each keeps its stream, and what it steers, in a
// state of its own; the kit is updated once a frame from the game loop hook.
// [SECTION] shared  [SECTION] types  [SECTION] sweeping balls  [SECTION] shots  [SECTION] colliders
#include "zindles/particle_balls.h"

#include <array>
#include <cmath>

#include "foundation/random.h"
#include "platform/runtime/runtime.h"
#include "zindles/patterns.h"

namespace nz::zindles::particle_balls {

namespace {

using platform::particles::BodyMaterial;
using platform::particles::EmissionShape;
using platform::particles::Emitter;
using platform::particles::EmitterDef;
using platform::particles::FieldDef;
using platform::particles::ParticleTypeDef;
using platform::particles::Particles;
using FrameEvent = platform::time::FrameEvent;

// [SECTION] shared
constexpr double kTop = 0;
constexpr double kMiddle = platform::display::Display::kContentWidth / 2;
constexpr char kStream[] = "E1";
constexpr char kBlue[] = "BlueBallParticles";
constexpr char kRed[] = "RedBallParticles";
constexpr char kShots[] = "Shots";

// [SECTION] types
// A ball, shot or collider with a body of the given material, sleeping
// allowed, a bullet; every unset property keeps the kit's default.
ParticleTypeDef bodyType(std::string image, double size, double speed, double lifetime, BodyMaterial body) {
    body.isSleepingAllowed = true;
    body.isBullet = true;
    return ParticleTypeDef{.image = std::move(image),
                           .imageWidth = size,
                           .imageHeight = size,
                           .startSpeed = speed,
                           .alphaStart = 1,
                           .lifetime = lifetime,
                           .body = std::move(body)};
}

// The two ball types of a sweeping kind: they fade out over the last second of six.
ParticleTypeDef ballType(const char* colour, BodyMaterial body, bool autoOrientation) {
    auto type = bodyType(ballPicture(colour), 18, 250, 6000, std::move(body));
    type.autoOrientation = autoOrientation;
    type.fadeOutSpeed = -1;
    type.fadeOutDelay = 5000;
    return type;
}

ParticleTypeDef smallBlue() {
    return ballType("blue", {.density = 0.75, .friction = 0.3, .bounce = 0.2, .radius = 7.5, .name = "BOX"}, true);
}

ParticleTypeDef smallRed() {
    auto type = ballType("red",
                         {.density = 1, .friction = 0, .bounce = 0.4, .radius = 7.5, .isFixedRotation = true,
                          .name = "BALL"},
                         false);
    type.startRotation = 180;
    return type;
}

ParticleTypeDef magneticBlue() {
    return ballType("blue", {.density = 12.75, .friction = 0.3, .bounce = 0, .radius = 7.5, .name = "BOX"}, true);
}

ParticleTypeDef magneticRed() {
    return ballType("red", {.density = 10, .friction = 0, .bounce = 0, .radius = 7.5, .name = "BALL"}, true);
}

// Shots of PARTICLE_SHOTS: a 64-point box body.
ParticleTypeDef shot() {
    auto type = bodyType("images/levels/shot.png", 64, 650, 3000,
                         {.density = 1, .friction = 0, .bounce = 0, .radius = 0, .name = "SHOT"});
    type.autoOrientation = true;
    return type;
}

// Shots of PARTICLE_COLLIDERS: born on a ring about the followed object and
// flying at its centre; not killed off screen, since most are born there.
ParticleTypeDef collider() {
    auto type = bodyType(ballPicture("yellow"), 18, 150, 4000,
                         {.density = 1, .friction = 0, .bounce = 0, .radius = 9, .name = "SHOT"});
    type.fadeInSpeed = 1;
    type.fadeOutSpeed = -0.75;
    type.fadeOutDelay = 10000;
    type.scaleStart = 2;
    type.scaleOutSpeed = -0.5;
    type.scaleOutDelay = 1;
    type.emissionShape = EmissionShape::Ring;
    type.emissionRadius = 300;
    type.facesEmitter = true;
    type.killOffScreen = false;
    return type;
}

// [SECTION] sweeping balls
// PARTICLE_SMALL_BALLS and OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS: blue and red
// balls from the top centre, their colours redrawn every 2 s.
struct SweepingBalls final : StreamState {
    static constexpr bool kEmptiesBarrierHook = false;
    using StreamState::StreamState;

    // Every colour a redraw may pick, red and blue among them.
    static std::vector<std::string> pictures() { return ballPictures(); }

    double lastColourChange = 0;  // ms clock

    void build() {
        runtime.physics().setGravity(0, 9.8);
        kit.newType(kBlue, smallBlue());
        kit.newType(kRed, smallRed());
        stream = startStream(kit, kStream, {.x = kMiddle, .y = kTop, .heading = 90}, {{kBlue, 3}, {kRed, 4}},
                             stage.playerGroup().get());
        lastColourChange = runtime.time().now();
        stage.hooks.handleGameLoop = [this](Stage&, const FrameEvent&) {
            if (!stream) return true;
            kit.update();
            const double now = runtime.time().now();
            stream.setHeading(sweepHeading(now));
            if (now - lastColourChange >= 2000) {
                recolour(kBlue);
                recolour(kRed);
                lastColourChange = now;
            }
            return true;
        };
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    // Only balls emitted from now on take the new picture.
    void recolour(const char* type) {
        const char* colour = kBallColours.at(static_cast<std::size_t>(stage.random().integer(0, 7)));
        kit.changeType(type, [colour](ParticleTypeDef& def) { def.image = ballPicture(colour); });
    }

    void teardown() { releaseStream(kit, stream); }
};

// MAGNETIC_SMALL_BALLS: heavy balls, slow to come, pulled in by a field where
// the hidden object stood at the build.
struct MagneticBalls final : StreamState {
    static constexpr bool kEmptiesBarrierHook = false;
    using StreamState::StreamState;

    static std::vector<std::string> pictures() { return {magneticBlue().image, magneticRed().image}; }

    bool madeField = false;

    void build() {
        runtime.physics().setGravity(0, 9.8);
        kit.newType(kBlue, magneticBlue());
        kit.newType(kRed, magneticRed());
        stream = startStream(kit, kStream, {.x = kMiddle, .y = 50, .heading = 135}, {{kBlue, 0.1}, {kRed, 0.5}},
                             stage.playerGroup().get());
        if (stream && stage.target()) {
            const auto& target = *stage.target();
            platform::display::Point at{target.x, target.y};
            if (const auto* parent = target.parent()) at = parent->localToContent(at);
            const auto box = target.contentBounds();
            madeField = kit.newField("A1", FieldDef{.x = at.x,
                                                    .y = at.y,
                                                    .strength = 0.9,
                                                    .radius = box.height() + 16,
                                                    .showMarker = false});
        }
        stage.hooks.handleGameLoop = [this](Stage&, const FrameEvent&) {
            if (!stream) return true;
            kit.update();
            stream.setHeading(sweepHeading(runtime.time().now()));
            return true;
        };
        stage.hooks.handleTargetCollision = soundTargetHit;
    }

    void teardown() {
        if (!stream) return;
        stream.stop();
        kit.clearParticles();
        kit.deleteEmitter(kStream);
        if (madeField) kit.deleteField("A1");
        madeField = false;
        kit.cleanUp();
        stream = Emitter{};
    }
};

// [SECTION] shots
// PARTICLE_SHOTS: big fast shots without gravity, each gone at its first strike.
struct Shots final : StreamState {
    static constexpr bool kEmptiesBarrierHook = false;
    using StreamState::StreamState;

    static std::vector<std::string> pictures() { return {shot().image}; }

    void build() {
        runtime.physics().setGravity(0, 0);
        kit.newType(kShots, shot());
        stream = startStream(kit, kStream, {.x = kMiddle, .y = kTop, .heading = 90}, {{kShots, 5}},
                             stage.playerGroup().get());
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            if (event.phase == CollisionPhase::Began && event.other) kit.setKillTime(*event.other, runtime.time().now());
            return false;
        };
        stage.hooks.handleGameLoop = [this](Stage&, const FrameEvent&) {
            if (!stream) return true;
            kit.update();
            stream.setHeading(sweepHeading(runtime.time().now()));
            return true;
        };
    }

    void teardown() { releaseStream(kit, stream); }
};

// [SECTION] colliders
// PARTICLE_COLLIDERS: a ring of particles closing in on the hidden object;
// one that touches it shrinks and fades for a second, then goes.
struct Colliders final : StreamState {
    static constexpr bool kEmptiesBarrierHook = true;
    using StreamState::StreamState;

    static std::vector<std::string> pictures() { return {collider().image}; }

    void build() {
        runtime.physics().setGravity(0, 0);
        kit.newType(kShots, collider());
        stream = startStream(kit, kStream, {.x = kMiddle, .y = kTop, .heading = 90}, {{kShots, 15}},
                             stage.playerGroup().get());
        stream.follow(stage.target());
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            if (event.phase == CollisionPhase::Began && event.other && !event.other->isRemoved()) {
                std::weak_ptr<platform::display::DisplayObject> particle = event.other;
                runtime.time().to(event.other, platform::time::TweenDef{.time = 1000,
                                                                         .xScale = 0.1,
                                                                         .yScale = 0.1,
                                                                         .alpha = 0.1,
                                                                         .onComplete = [&kit = kit, particle] {
                                                                             if (auto p = particle.lock())
                                                                                 kit.setKillTime(*p, 0);
                                                                         }});
            }
            return false;
        };
        stage.hooks.handleBarrierCollision = [](Stage&, const CollisionEvent&) { return true; };
        stage.hooks.handleGameLoop = [this](Stage&, const FrameEvent&) {
            if (stream) kit.update();
            return true;
        };
    }

    void teardown() { releaseStream(kit, stream); }
};

}  // namespace

StreamState::StreamState(Stage& l) : StageState(l), kit(l.runtime().particles()) {}

double sweepHeading(double t) { return 180 + 90 * std::sin(t / 1000); }

Emitter startStream(Particles& kit, const std::string& name, EmitterDef def,
                    std::initializer_list<std::pair<const char*, double>> typesAndRates,
                    platform::display::Group* parent) {
    def.loop = true;
    Emitter stream = kit.newEmitter(name, def);
    if (!stream) return stream;
    for (const auto& [type, rate] : typesAndRates) stream.attach(type, rate, 99999, 0);
    if (parent != nullptr) parent->insert(stream.display());
    stream.start();
    return stream;
}

void releaseStream(Particles& kit, Emitter& stream) {
    if (!stream) return;
    const std::string name = stream.name();
    stream.stop();
    kit.clearParticles();
    kit.deleteEmitter(name);
    kit.cleanUp();
    stream = Emitter{};
}

ZindleKind particleSmallBalls() { return streamKind<SweepingBalls>("beep_meta"); }
ZindleKind magneticSmallBalls() { return streamKind<MagneticBalls>("beep_pure"); }
ZindleKind particleShots() { return streamKind<Shots>("plastic"); }
ZindleKind particleColliders() { return streamKind<Colliders>("beep_fm"); }
ZindleKind opticalIllusionParticleSmallBalls() { return streamKind<SweepingBalls>("plastic"); }

}  // namespace nz::zindles::particle_balls
