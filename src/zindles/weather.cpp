// The weather and sky kinds. Each keeps its streams, splash emitters and
// comets in a state of its own; the kit is updated once a frame from the game
// loop hook, and its death listener starts the splashes.
// [SECTION] types  [SECTION] RAIN and FAIRY_DUST  [SECTION] BUBBLES  [SECTION] STAR  [SECTION] COMET
#include "zindles/weather.h"

#include <cmath>
#include <numbers>

#include "foundation/random.h"
#include "platform/display/display_object.h"
#include "platform/runtime/runtime.h"
#include "zindles/particle_balls.h"
#include "zindles/patterns.h"

namespace nz::zindles::weather {

namespace {

using particle_balls::startStream;
using particle_balls::StreamState;
using platform::particles::BodyMaterial;
using platform::particles::Death;
using platform::particles::EmissionShape;
using platform::particles::Emitter;
using platform::particles::ParticleTypeDef;
using platform::particles::Particles;
using FrameEvent = platform::time::FrameEvent;

// The screen is 320 by 480 points, with y growing downward, so half of each puts a splash emitter
// at (160, 240) until a death moves it.
constexpr double kWidth = platform::display::Display::kContentWidth;
constexpr double kHeight = platform::display::Display::kContentHeight;
// Stem of the splash emitters' names in the kit. createSplatEmitter(), the death listener and
// teardown() append the same numbers to it, from 1 up to numSplatEmitters; if one of them counted
// differently, its lookups would miss the emitters.
constexpr char kSplatEmitter[] = "SplatEmitter";

// [SECTION] types
// A body of the weather's particles: it may sleep and is a bullet.
BodyMaterial body(double density, double friction, double bounce, double radius, std::string name) {
    // Designated initialisers must follow the order in which BodyMaterial declares its fields, so
    // a new one goes in at its declared place. The same holds for the ParticleTypeDef literals
    // below.
    return BodyMaterial{.density = density,
                        .friction = friction,
                        .bounce = bounce,
                        .radius = radius,
                        .isFixedRotation = false,
                        .isSleepingAllowed = true,
                        .isBullet = true,
                        .name = std::move(name)};
}

// Drops born along an 800-point line across the emitter, falling within 5
// degrees of straight down and fading in.
ParticleTypeDef rainDrop() {
    // The line reaches 400 points to each side of the emitter. Rain puts the emitter at x = 160,
    // so the line runs from -240 to 560 and covers the 320-point width well past both edges.
    return ParticleTypeDef{.image = "images/particles/electric_spark_small.png",
                           .imageWidth = 4,
                           .imageHeight = 16,
                           .startSpeed = 0,
                           .speedVariation = 100,
                           .directionVariation = 10,
                           .autoOrientation = true,
                           .useEmitterRotation = true,
                           .alphaStart = 0,
                           .fadeInSpeed = 3,
                           .fadeOutSpeed = -0.75,
                           .fadeOutDelay = 5500,
                           .weight = 0.8,
                           .emissionShape = EmissionShape::Line,
                           .emissionRadius = 400,
                           .killOffScreen = true,
                           .lifetime = 5000,
                           .body = body(1.01, 0.3, 0, 0, "BOX")};
}

// Splats fly out every way, slowing, and shrink to nothing within 90 ms.
ParticleTypeDef splat(double scaleStart, double scaleVariation, bool fades) {
    // Scale falls by 4 a second after a delay of 1 ms. Rain's splats, at 0.2 with a variation of
    // 0.15, are 0.35 at the largest and gone after 0.35 / 4 = 87.5 ms more, so the shrinking ends
    // them long before the 500 ms lifetime. Zero weight keeps gravity from bending their flight.
    ParticleTypeDef type{.image = "images/particles/splat.png",
                         .imageWidth = 16,
                         .imageHeight = 32,
                         .startSpeed = 250,
                         .directionVariation = 360,
                         .autoOrientation = true,
                         .useEmitterRotation = false,
                         .alphaStart = 1,
                         .scaleStart = scaleStart,
                         .scaleVariation = scaleVariation,
                         .scaleOutSpeed = -4,
                         .scaleOutDelay = 1,
                         .weight = 0,
                         .speedChange = -2,
                         .killOffScreen = true,
                         .lifetime = 500};
    // The fade runs beside the shrinking, from the same 1 ms delay. Rain passes false and its
    // splats only shrink; FairyDust passes true.
    if (fades) {
        type.fadeOutSpeed = -1;
        type.fadeOutDelay = 1;
    }
    return type;
}

ParticleTypeDef bubble() {
    // The body radius of 8 is half the 16-point picture, so a bubble touches things at its drawn
    // edge; resize the two together. No lifetime is given here: leaving the screen, or being
    // popped by the target hook in Bubbles, is what ends a bubble.
    return ParticleTypeDef{.image = "images/particles/bubble.png",
                           .imageWidth = 16,
                           .imageHeight = 16,
                           .speedVariation = 25,
                           .directionVariation = 70,
                           .rotationVariation = 360,
                           .rotationChange = 30,
                           .useEmitterRotation = false,
                           .alphaStart = 0.3,
                           .fadeInSpeed = 1.5,
                           .weight = -0.175,
                           .emissionShape = EmissionShape::Ring,
                           .emissionRadius = 20,
                           .killOffScreen = true,
                           .body = body(0.001, 0.9, 0, 8, "BOX")};
}

ParticleTypeDef fairyDust() {
    // Alpha climbs at 2 a second, so from 0 it can be full after half a second. From 1000 ms it
    // falls at 1 a second, which takes a full grain to nothing about 2 seconds after its birth.
    return ParticleTypeDef{.image = "images/particles/colored_stars.png",
                           .imageWidth = 128,
                           .imageHeight = 128,
                           .startSpeed = 50,
                           .speedVariation = 25,
                           .directionVariation = 45,
                           .rotationVariation = 360,
                           .rotationChange = 90,
                           .autoOrientation = true,
                           .useEmitterRotation = true,
                           .alphaStart = 0,
                           .alphaVariation = 0.25,
                           .fadeInSpeed = 2,
                           .fadeOutSpeed = -1,
                           .fadeOutDelay = 1000,
                           .weight = 0.8,
                           .killOffScreen = true,
                           .body = body(1.01, 0.3, 0, 0, "BOX")};
}

ParticleTypeDef starType() {
    // The times fit together: the fade starts at 3000 ms and takes one second from full alpha, so
    // it ends at 4000 ms, just as the lifetime runs out. Change one and a star either vanishes
    // while visible or lingers unseen with its body. The body radius of 12.5 is half the 25-point
    // picture.
    return ParticleTypeDef{.image = "images/levels/star.png",
                           .imageWidth = 25,
                           .imageHeight = 25,
                           .startSpeed = 50,
                           .directionVariation = 360,
                           .rotationVariation = 360,
                           .rotationChange = 180,
                           .autoOrientation = true,
                           .alphaStart = 0,
                           .fadeInSpeed = 3,
                           .fadeOutSpeed = -1,
                           .fadeOutDelay = 3000,
                           .emissionShape = EmissionShape::Ring,
                           .emissionRadius = 100,
                           .killOffScreen = true,
                           .lifetime = 4000,
                           .body = body(0.75, 0.3, 0.2, 12.5, "star")};
}

// A comet's tail: streams back from the head, growing, and dies when faded.
ParticleTypeDef tail(const char* colour) {
    // The tail must survive off screen because ResetComet() puts the head, and so the emitter,
    // above the top edge; with killOffScreen set, a comet would come in without the tail it had
    // already shed. At 0.45 a second the alpha has only reached 0.45 when the fade out begins at
    // 1000 ms.
    return ParticleTypeDef{.image = std::string("images/particles/tail_") + colour + ".png",
                           .imageWidth = 32,
                           .imageHeight = 128,
                           .startSpeed = 150,
                           .autoOrientation = true,
                           .alphaStart = 0,
                           .fadeInSpeed = 0.45,
                           .fadeOutSpeed = -0.7,
                           .fadeOutDelay = 1000,
                           .scaleStart = 0.5,
                           .scaleVariation = 0.15,
                           .scaleInSpeed = 3,
                           .killOffScreen = false,
                           .lifetime = 6000};
}

// The hooks shared by the kinds: the kit's update every frame, and a strike
// that sounds and, for RAIN and FAIRY_DUST, kills the particle.
void updateEveryFrame(StreamState& state) {
    // The hook holds the kit by reference, not the state, so it must not run once the state that
    // owns the kit is destroyed. Without this call nothing here would advance the particles, and
    // kill times set by the collision hooks would not take effect.
    state.stage.hooks.handleGameLoop = [&kit = state.kit](Stage&, const FrameEvent&) {
        kit.update();
        return true;
    };
}

// On "began" the particle dies at the next update; a non-particle is left alone.
bool killOnBegan(Particles& kit, const CollisionEvent& event) {
    // Setting the kill time to 0 leaves the actual removal to the kit's update, so the particle is
    // not destroyed in the middle of its own collision event.
    if (event.phase == CollisionPhase::Began && event.other) kit.setKillTime(*event.other, 0);
    return false;
}

// [SECTION] RAIN and FAIRY_DUST
// A falling stream whose deaths above the splash line start a free splash
// emitter where they happened.
struct Splashing : StreamState {
    static constexpr bool kEmptiesBarrierHook = true;

    // The type name is kept as a pointer, not copied, so it must outlive the state; both kinds
    // pass a string literal.
    Splashing(Stage& l, const char* type, int splats) : StreamState(l), streamType(type), numSplatEmitters(splats) {}

    const char* streamType;  // the type whose deaths splash
    int numSplatEmitters;
    // Deaths at or below this y make no splash. Without a barrier it stays at 480 - 15 = 465;
    // build() replaces it when the stage has one.
    double splashLine = kHeight - 15;

    // The order matters: both types are defined before the emitters that use them, since
    // createSplatEmitter() attaches "Splat" and startStream() the stream type. The death listener
    // and the collision hooks capture this, so the state must stay at its address for as long as
    // they can be called.
    void build(double y, double rate, ParticleTypeDef streamDef, ParticleTypeDef splatDef) {
        runtime.physics().setGravity(0, 3);
        // The line lies the barrier's height plus 10 points above its y. A barrier at y = 460 and
        // 20 high gives 430, so drops that die on the barrier itself stay dry while those that die
        // on something higher splash.
        if (const auto& floor = stage.barrier()) splashLine = floor->y - floor->contentBounds().height() - 10;
        kit.newType(streamType, std::move(streamDef));
        kit.newType("Splat", std::move(splatDef));
        for (int i = 1; i <= numSplatEmitters; ++i) createSplatEmitter(kit, i);
        // Heading 180 points the emitter straight down, as 0 points it up.
        stream = startStream(kit, "R1", {.x = kWidth / 2, .y = y, .heading = 180}, {{streamType, rate}},
                             stage.playerGroup().get());
        stream.setDeathListener([this](const Death& death) { particleDestroyListener(death); });
        updateEveryFrame(*this);
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            return killOnBegan(kit, event);
        };
        // The barrier kills without a strike sound; the target hook above sounds first and then
        // kills.
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            return killOnBegan(kit, event);
        };
    }

    // Gives one death at most one splash, from the first emitter that is idle. The emitters are a
    // small pool: a burst in progress is not moved or restarted, so when the whole pool is running
    // the death simply passes without a splash.
    void particleDestroyListener(const Death& death) {
        // The negated test also turns away a position that is not a number, which a plain "y >=
        // splashLine" would let through.
        if (death.typeName != streamType || !(death.y < splashLine)) return;
        for (int i = 1; i <= numSplatEmitters; ++i) {
            Emitter splash = kit.emitter(kSplatEmitter + std::to_string(i));
            if (!splash || splash.isRunning()) continue;
            splash.setPosition(death.x, death.y);
            splash.start();
            return;
        }
    }

    // Emitters are stopped before the particles are cleared, so that none is born afterwards, and
    // the kit is cleaned up last, once the emitters are deleted. Emptying the handle makes a
    // second call return at once.
    void teardown() {
        if (!stream) return;
        stream.stop();
        for (int i = 1; i <= numSplatEmitters; ++i) kit.emitter(kSplatEmitter + std::to_string(i)).stop();
        kit.clearParticles();
        kit.deleteEmitter("R1");
        for (int i = 1; i <= numSplatEmitters; ++i) kit.deleteEmitter(kSplatEmitter + std::to_string(i));
        kit.cleanUp();
        stream = Emitter{};
    }
};

struct Rain final : Splashing {
    explicit Rain(Stage& l) : Splashing(l, "Rain", 3) {}
    // The paths are read from the same definitions that build() uses, so a changed picture needs
    // no second edit here.
    static std::vector<std::string> pictures() { return {rainDrop().image, splat(0.2, 0.15, false).image}; }
    // The stream starts at y = 10 with 50 drops a second; the constructor's 3 is the number of
    // splashes that can run at once. FairyDust starts at the very top with 15 a second and a pool
    // of 5.
    void build() { Splashing::build(10, 50, rainDrop(), splat(0.2, 0.15, false)); }
};

struct FairyDust final : Splashing {
    explicit FairyDust(Stage& l) : Splashing(l, "FairyDust", 5) {}
    static std::vector<std::string> pictures() { return {fairyDust().image, splat(0.1, 0.1, true).image}; }
    void build() { Splashing::build(0, 15, fairyDust(), splat(0.1, 0.1, true)); }
};

// [SECTION] BUBBLES
// Bubbles rise from below under upward gravity; the object waits higher up.
struct Bubbles final : StreamState {
    static constexpr bool kEmptiesBarrierHook = true;
    using StreamState::StreamState;

    static std::vector<std::string> pictures() { return {bubble().image}; }

    void build() {
        // Negative y is upward, so bodies fall towards the top of the screen.
        runtime.physics().setGravity(0, -9.8);
        // Left there until the next pick puts it back; the hints drawn here stay true.
        if (stage.target()) stage.target()->y = 150;
        if (stage.rotate()) stage.rotate()->y = 150;
        kit.newType("Bubbles", bubble());
        // The emitter sits at y = 360, below the instrument moved to 150 above, so bubbles have
        // 210 points to rise before they reach its centre.
        stream = startStream(kit, "R1", {.x = kWidth / 2, .y = 360, .heading = 0}, {{"Bubbles", 25}},
                             stage.playerGroup().get());
        updateEveryFrame(*this);
        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            soundTargetHit(l, event);
            // About one contact in five pops its bubble.
            const auto ms = static_cast<long long>(std::floor(runtime.time().now()));
            // The clock's whole milliseconds serve as the dice: a contact at 12345 ms pops the
            // bubble, one at 12346 ms does not. Contacts within the same millisecond share one
            // result.
            if (event.phase == CollisionPhase::Began && ms % 5 == 0) kit.setKillTime(*event.other, 0);
            return false;
        };
    }

    void teardown() { particle_balls::releaseStream(kit, stream); }
};

// [SECTION] STAR
// Stars scatter from a ring about the top centre, whose marker shows.
struct Star final : StreamState {
    static constexpr bool kEmptiesBarrierHook = true;
    using StreamState::StreamState;

    static std::vector<std::string> pictures() { return {starType().image}; }

    void build() {
        runtime.physics().setGravity(0, 5.8);
        kit.newType("star", starType());
        // The emitter is on the top edge, and the star's ring of radius 100 is laid about it. At 3
        // stars a second and a lifetime of 4 seconds, about 12 are alive at once at the most.
        stream = startStream(kit, "E1", {.x = kWidth / 2, .y = 0, .heading = 180, .showMarker = true},
                             {{"star", 3}}, stage.playerGroup().get());
        // A star survives hitting the target, which only sounds; the barrier hook below is what
        // kills it on contact.
        stage.hooks.handleTargetCollision = soundTargetHit;
        updateEveryFrame(*this);
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            return killOnBegan(kit, event);
        };
    }

    void teardown() { particle_balls::releaseStream(kit, stream); }
};

// [SECTION] COMET
// Two comets cross the screen head first, each with a tail stream at its head
// and an invisible ball there that does the striking.
struct Comet final : StreamState {
    static constexpr bool kEmptiesBarrierHook = true;
    using StreamState::StreamState;

    // One comet's picture and motion. The speeds are added once a frame by fly() without regard to
    // elapsed time, so a comet moves faster on screen at a higher frame rate.
    struct Picture {
        std::shared_ptr<platform::display::Image> image;
        double speed = 0;  // points per frame
        double xSpeed = 0, ySpeed = 0;
    };
    Picture cometR, cometB;
    std::shared_ptr<platform::display::Circle> circle1;  // rides the red comet
    std::shared_ptr<platform::display::Circle> circle2;  // rides the blue comet
    Emitter tailRed;                                      // "E1"
    Emitter tailBlue;                                     // "E2"

    static constexpr const char* kBlue = "images/particles/comet_blue.png";
    static constexpr const char* kRed = "images/particles/comet_red.png";
    static std::vector<std::string> pictures() { return {kBlue, kRed, tail("blue").image, tail("red").image}; }

    // The pictures and balls are made first, then the tail types, then the streams that use those
    // types. ResetComet() needs the pictures and does nothing without them. The streams start at
    // (0, 0), and the first fly() brings each to its comet's head.
    void build() {
        runtime.physics().setGravity(0, 0);
        cometB.image = picture(kBlue);
        cometR.image = picture(kRed);
        circle1 = ball();
        circle2 = ball();

        kit.newType("TailBlue", tail("blue"));
        kit.newType("TailRed", tail("red"));
        tailRed = startStream(kit, "E1", {.x = 0, .y = 0, .heading = 90}, {{"TailRed", 7}}, stage.playerGroup().get());
        tailBlue = startStream(kit, "E2", {.x = 0, .y = 0, .heading = 90}, {{"TailBlue", 7}}, stage.playerGroup().get());
        ResetComet(cometR);
        ResetComet(cometB);

        stage.hooks.handleTargetCollision = [this](Stage& l, const CollisionEvent& event) {
            // Every phase: the struck comet starts again and its tail fades sooner from now on.
            const bool red = event.other == circle1;
            // Which ball struck tells which comet it was; whatever is not circle1 counts as blue.
            // The shorter delay is written into the type itself, so it lasts for the rest of the
            // play and repeating it changes nothing.
            kit.changeType(red ? "TailRed" : "TailBlue", [](ParticleTypeDef& def) { def.fadeOutDelay = 500; });
            // Only the picture jumps here. The ball and the tail follow on the next frame, when
            // fly() copies the new position to them.
            ResetComet(red ? cometR : cometB);
            soundTargetHit(l, event);
            return false;
        };
        // This replaces the shared frame hook, so it has to update the kit itself. The update
        // comes before the flight, so tail particles born in it start from where the head stood
        // after the previous frame.
        stage.hooks.handleGameLoop = [this](Stage&, const FrameEvent&) {
            kit.update();
            fly(cometR, tailRed, circle1);
            fly(cometB, tailBlue, circle2);
            return true;
        };
        stage.hooks.handleBarrierCollision = [this](Stage&, const CollisionEvent& event) {
            return killOnBegan(kit, event);
        };
    }

    // 64 by 256, its head 110 points above its centre, drawn additively.
    std::shared_ptr<platform::display::Image> picture(std::string_view path) {
        auto image = addPlayerImage(stage, path, 64, 256, 0, 0);
        // With the reference point on the head, the picture's x and y are the head's position and
        // it turns about the head. fly() relies on this when it puts the ball and the tail emitter
        // at the same x and y.
        image->setReference(0, -110);
        image->blendMode = platform::display::BlendMode::Add;
        return image;
    }

    std::shared_ptr<platform::display::Circle> ball() {
        auto circle = runtime.display().newCircle(0, 0, 5, stage.playerGroup().get());
        // The ball is hidden by alpha alone; its body still takes part in collisions, and that is
        // what strikes the target.
        circle->alpha = 0;
        runtime.physics().addBody(circle, platform::physics::BodyDef{.parts = {{.density = 2.9,
                                                                               .friction = 0.5,
                                                                               .bounce = 0.7,
                                                                               .radius = 5}}});
        return circle;
    }

    // Above the top edge again, heading somewhere between just below rightward
    // and a little left of straight down, at a new speed.
    void ResetComet(Picture& comet) {
        if (!comet.image) return;
        auto& random = stage.random();
        comet.image->x = random.integer(0, static_cast<int>(kWidth));
        comet.image->y = -comet.image->height();
        comet.speed = random.integer(5, 15);
        comet.image->rotation = random.integer(100, 200);
        // Rotation 0 points the head up, while angle 0 in cos and sin points right, hence the 90
        // degrees. Rotation 180 at speed 10 gives 90 degrees and a step of (0, 10); rotation 100
        // gives 10 degrees and about (9.8, 1.7). From 100 to 200 the sine stays positive, so a
        // comet always moves down and is bound to leave the screen.
        const double heading = (comet.image->rotation - 90) * std::numbers::pi / 180;
        comet.xSpeed = std::cos(heading) * comet.speed;
        comet.ySpeed = std::sin(heading) * comet.speed;
    }

    // One frame of a comet: started again once off screen, then moved, its
    // tail and ball brought along.
    void fly(Picture& comet, Emitter& tailStream, const std::shared_ptr<platform::display::Circle>& circle) {
        if (!comet.image || comet.image->isRemoved()) return;
        auto& image = *comet.image;
        // There is no test for the top edge, because a restarted comet waits above it at y = -256
        // and such a test would restart it again each frame.
        if (image.y > kHeight || image.x < 0 || image.x > kWidth) ResetComet(comet);
        image.x += comet.xSpeed;
        image.y += comet.ySpeed;
        tailStream.setPosition(image.x, image.y);
        // Half a turn from the comet's own heading: one flying straight down at rotation 180 sheds
        // its tail at heading 0, straight up.
        tailStream.setHeading(image.rotation - 180);
        if (circle && !circle->isRemoved()) {
            circle->x = image.x;
            circle->y = image.y;
        }
    }

    // Works on a half-built or already emptied state: null emitters are skipped, the kit is
    // cleaned up only if a stream was there, and removeObject() ignores null pointers.
    void teardown() {
        const bool made = tailRed || tailBlue;
        for (Emitter* e : {&tailRed, &tailBlue}) {
            if (!*e) continue;
            e->stop();
            kit.clearParticles();
            // The name is read from the handle, so the emitter is deleted before the handle is
            // emptied.
            kit.deleteEmitter(e->name());
            *e = Emitter{};
        }
        if (made) kit.cleanUp();
        // The loop runs over copies of the two pointers, so the members still hold their pictures
        // afterwards and are reset below.
        for (auto& comet : {cometB.image, cometR.image}) removeObject(comet);
        removeObject(circle1);
        removeObject(circle2);
        cometB.image.reset();
        cometR.image.reset();
        circle1.reset();
        circle2.reset();
    }
};

}  // namespace

Emitter createSplatEmitter(Particles& kit, int i) {
    Emitter splash = kit.newEmitter(kSplatEmitter + std::to_string(i),
                                    {.x = kWidth / 2, .y = kHeight / 2, .heading = 0, .showMarker = false, .loop = false});
    // 30 a second for 100 ms makes about 3 splats a burst. As the emitter does not loop, each
    // start() gives one burst, after which the death listener can use it again.
    splash.attach("Splat", 30, 100, 0);
    return splash;
}

ZindleKind rain() { return particle_balls::streamKind<Rain>("", "rain"); }
ZindleKind bubbles() { return particle_balls::streamKind<Bubbles>("beep_pure"); }
ZindleKind fairyDust() { return particle_balls::streamKind<FairyDust>("metal"); }
ZindleKind star() { return particle_balls::streamKind<Star>("beep_meta"); }
ZindleKind comet() { return particle_balls::streamKind<Comet>("beep_meta"); }

}  // namespace nz::zindles::weather
