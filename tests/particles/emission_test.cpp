// Emission on the virtual clock: rates that average out exactly, durations,
// delays and looping, the emission shapes, headings and spreads, following,
// and which group the particles are made in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/particles/particles_support.h"

using namespace nz::particles_test;
using particles::EmissionShape;

namespace {

// Heading 0 points up and grows clockwise while y grows downwards: (1, 0) gives 90 and (0, 1)
// gives 180.
double headingOf(display::Point v) { return std::atan2(v.x, -v.y) * 180.0 / std::numbers::pi; }

// The smallest turn from one heading to another, in degrees.
double turn(double from, double to) { return std::remainder(to - from, 360.0); }

}  // namespace

TEST(Emission, RatesAverageOutExactlyOverTime) {
    struct Case {
        double rate;
        double at;  // ms after the start
        std::size_t expected;
    };
    // Births fall at multiples of 1000 / rate. At rate 3 the first is due at 333 ms, so 300 ms
    // shows none and 340 ms one; at rate 0.5 the fifth is due at 10000 ms, so 9000 ms shows four.
    // The counts are of living particles, so they also need still() particles to outlast the
    // longest wait, 60000 ms.
    const Case cases[] = {
        {3, 300, 0},     {3, 340, 1},      {3, 1000, 3},      {3, 10000, 30},
        {0.5, 1980, 0},  {0.5, 2000, 1},   {0.5, 9000, 4},
        {0.1, 9980, 0},  {0.1, 10000, 1},  {0.1, 60000, 6},
        {7, 60000, 420}, {50, 1000, 50},   {130, 1000, 130},  // more than one a frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " at " + std::to_string(c.at));
        KitStage s;
        auto e = s.stream("E1", KitStage::still(), c.rate);
        s.run(c.at);
        EXPECT_EQ(e.particleCount(), c.expected);
    }
}

TEST(Emission, DurationDelayAndLooping) {
    KitStage s;
    // The last two arguments are duration and delay: emission runs from 1000 to 1500 ms, and half
    // a second at rate 10 makes five particles.
    auto once = s.stream("once", KitStage::still(), 10, {.x = 100, .y = 100}, 500, 1000);
    // "T" is the type name that stream() registers, so the stream above has to come first.
    s.kit().newEmitter("loop", {.x = 200, .y = 100, .loop = true}).attach("T", 10, 500, 1000);
    auto loop = s.kit().emitter("loop");
    loop.start();

    s.run(990);
    EXPECT_EQ(once.particleCount(), 0u) << "nothing during the delay";
    s.run(520);  // past 1500: the duration is over
    EXPECT_EQ(once.particleCount(), 5u);
    EXPECT_FALSE(once.isRunning()) << "a plain emitter stops by itself";
    EXPECT_EQ(loop.particleCount(), 5u);
    EXPECT_TRUE(loop.isRunning());

    // The clock goes from 1510 to 4510 ms. The looping emitter's next windows are 2500 to 3000 and
    // 4000 to 4500, each good for five more.
    s.run(3000);  // two more cycles of 1500 ms for the looping one
    EXPECT_EQ(once.particleCount(), 5u);
    EXPECT_EQ(loop.particleCount(), 15u);

    loop.stop();
    s.run(2000);
    EXPECT_EQ(loop.particleCount(), 15u) << "a stopped emitter emits nothing; its particles stay";
    loop.start();
    // The delay applies again after a restart: 1000 ms of waiting and 500 ms of emission, with 10
    // ms to spare, add five to the fifteen.
    s.run(1510);
    EXPECT_EQ(loop.particleCount(), 20u) << "starting again counts from the new start";
}

TEST(Emission, ParticlesAreBornOnTheEmissionShape) {
    struct Case {
        EmissionShape shape;
        double radius;
        double heading;
    };
    // The point has a radius of 50 to show that it is ignored. The line at heading 45 shows that
    // the line turns with its emitter instead of staying level.
    const Case cases[] = {{EmissionShape::Point, 50, 0},  {EmissionShape::Line, 400, 180},
                          {EmissionShape::Line, 30, 45},  {EmissionShape::Ring, 100, 0},
                          {EmissionShape::Disc, 80, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(static_cast<int>(c.shape)) + " heading " + std::to_string(c.heading));
        KitStage s;
        auto type = KitStage::still();
        type.emissionShape = c.shape;
        type.emissionRadius = c.radius;
        s.stream("E1", type, 600, {.x = 160, .y = 240, .heading = c.heading});
        // Rate 600 for 500 ms makes about 300 particles, enough for the statistical checks below
        // to hold with random births.
        s.run(500);
        auto seen = s.kit().snapshot();
        ASSERT_GE(seen.size(), 290u);
        // A line lies at right angles to the heading, so its direction is the heading plus 90
        // degrees, here in radians.
        double across = (c.heading + 90) * std::numbers::pi / 180;
        double farthest = 0, nearest = 1e9, innerHalf = 0;
        for (const auto& p : seen) {
            double dx = p.object->x - 160, dy = p.object->y - 240;
            double d = std::hypot(dx, dy);
            farthest = std::max(farthest, d);
            nearest = std::min(nearest, d);
            if (d < c.radius / 2) ++innerHalf;
            if (c.shape == EmissionShape::Line) {
                // Nothing along the heading; all of it across, at most the radius away.
                double u = dx * std::sin(across) - dy * std::cos(across);
                // u is the offset's length along the line's own direction. It equals the full
                // distance only when no part of the offset points elsewhere: at heading 180, u is
                // -dx, so dy has to be zero.
                EXPECT_NEAR(std::abs(u), d, 1e-6);
            }
        }
        switch (c.shape) {
            case EmissionShape::Point:
                EXPECT_NEAR(farthest, 0, 1e-9);
                break;
            case EmissionShape::Ring:
                EXPECT_NEAR(nearest, c.radius, 1e-6);
                EXPECT_NEAR(farthest, c.radius, 1e-6);
                break;
            case EmissionShape::Line:
            case EmissionShape::Disc:
                EXPECT_LE(farthest, c.radius + 1e-6);
                // If 300 births are spread evenly along a line, the chance that all miss the outer
                // 5 % is 0.95^300, about two in ten million. For a disc it is smaller still.
                EXPECT_GT(farthest, c.radius * 0.95) << "the whole length is used";
                break;
        }
        if (c.shape == EmissionShape::Disc) {
            // Evenly over the area: about a quarter lie within half the radius.
            double share = innerHalf / static_cast<double>(seen.size());
            // Drawing the radius itself evenly would crowd the middle and give a share of 0.5.
            // With 300 samples the share strays by about 0.025 as a standard deviation, so 0.08
            // leaves room for more than three.
            EXPECT_NEAR(share, 0.25, 0.08);
        }
    }
}

TEST(Emission, FlightFollowsTheHeadingWithinTheSpreadAndSpeedRange) {
    KitStage s;
    auto type = KitStage::still();
    type.startSpeed = 100;
    type.speedVariation = 50;
    type.directionVariation = 20;
    type.autoOrientation = true;
    s.stream("E1", type, 200, {.x = 160, .y = 240, .heading = 90});
    s.run(1000);
    auto seen = s.kit().snapshot();
    ASSERT_GE(seen.size(), 190u);
    double lowest = 1e9, highest = 0, widest = 0;
    for (const auto& p : seen) {
        double speed = std::hypot(p.velocity.x, p.velocity.y);
        lowest = std::min(lowest, speed);
        highest = std::max(highest, speed);
        // Taken through turn() so that a difference across the 360 degree seam stays small.
        double off = turn(90, headingOf(p.velocity));
        widest = std::max(widest, std::abs(off));
        // The direction variation is the full width of the spread: 20 means at most 10 degrees to
        // either side.
        EXPECT_LE(std::abs(off), 10 + 1e-6);
        EXPECT_NEAR(turn(p.object->rotation, headingOf(p.velocity)), 0, 1e-6) << "the picture turns along its motion";
        EXPECT_GT(p.object->x, 160) << "heading 90 flies to the right";
    }
    EXPECT_GE(lowest, 100);
    // The speed variation is added on top of the start speed, not spread around it: 100 with a
    // variation of 50 gives 100 to 150.
    EXPECT_LE(highest, 150);
    EXPECT_GT(highest - lowest, 40);
    EXPECT_GT(widest, 8);
}

TEST(Emission, FacingTheEmitterFliesFromTheRingToItsCentre) {
    KitStage s;
    auto type = KitStage::still();
    type.startSpeed = 150;
    type.emissionShape = EmissionShape::Ring;
    type.emissionRadius = 300;
    type.facesEmitter = true;
    s.stream("E1", type, 60, {.x = 160, .y = 240, .heading = 90});
    s.step(1);
    // At speed 150 a particle covers about 75 of its 300 points in this time. None reaches the
    // centre, where the direction towards it would flip.
    s.run(500);
    auto seen = s.kit().snapshot();
    ASSERT_GE(seen.size(), 25u);
    for (const auto& p : seen) {
        display::Point toCentre{160 - p.object->x, 240 - p.object->y};
        EXPECT_NEAR(turn(headingOf(toCentre), headingOf(p.velocity)), 0, 1e-6);
        // The picture starts turned the way it flies (it uses the emitter's rotation).
        EXPECT_NEAR(turn(p.object->rotation, headingOf(p.velocity)), 0, 1e-6);
        // The distance left shrinks in a straight line with age: at 400 ms it is 300 - 60 = 240.
        // This also shows that each birth was exactly on the ring.
        EXPECT_NEAR(std::hypot(toCentre.x, toCentre.y), 300 - 150 * p.age / 1000, 1e-6);
    }
}

TEST(Emission, PicturesStartTurnedByTheEmitterOnlyWhenAsked) {
    for (bool use : {true, false}) {
        KitStage s;
        auto type = KitStage::still();
        type.startRotation = 10;
        type.useEmitterRotation = use;
        s.stream("E1", type, 10, {.x = 160, .y = 240, .heading = 135});
        s.run(300);
        ASSERT_FALSE(s.kit().snapshot().empty());
        // 145 is the emitter's heading of 135 plus the type's own 10.
        EXPECT_DOUBLE_EQ(s.kit().snapshot()[0].object->rotation, use ? 145 : 10);
    }
}

TEST(Emission, AFollowingEmitterTakesTheObjectsPlaceAndTurn) {
    KitStage s;
    auto target = s.display().newRect(50, 60, 10, 10);
    target->rotation = 30;
    auto e = s.stream("E1", KitStage::still(), 60);
    e.follow(target);
    // The emitter takes over the target's place during an update, so a step has to pass before its
    // position can be read.
    s.step(1);
    EXPECT_DOUBLE_EQ(e.position().x, 50);
    EXPECT_DOUBLE_EQ(e.position().y, 60);
    EXPECT_DOUBLE_EQ(e.heading(), 30);

    target->x = 250;
    target->rotation = 200;
    // At rate 60 a particle is due about every frame, so this one step is enough for a birth at
    // the new place.
    s.step(1);
    EXPECT_DOUBLE_EQ(e.position().x, 250);
    EXPECT_DOUBLE_EQ(e.heading(), 200);
    bool bornThere = false;
    // An exact comparison works because still() particles do not drift from where they were born.
    for (const auto& p : s.kit().snapshot()) bornThere = bornThere || p.object->x == 250;
    EXPECT_TRUE(bornThere) << "particles are born where the object now is";

    // In a shifted layer the emitter sits where the object is on screen.
    s.layer->x = 100;
    s.step(1);
    // The position is in the layer's own coordinates: the target at 250 on the stage is 150 in a
    // layer shifted by 100.
    EXPECT_DOUBLE_EQ(e.position().x, 150);

    target->removeSelf();
    // While following, the next step would overwrite a position set by hand, so this one surviving
    // shows that the link is gone.
    e.setPosition(10, 10);
    s.step(1);
    EXPECT_DOUBLE_EQ(e.position().x, 10) << "a removed object is no longer followed";
}

TEST(Emission, ParticlesAreMadeInTheEmittersGroupOrAboveEverything) {
    KitStage s;
    auto e = s.stream("inLayer", KitStage::still(), 30);
    auto loose = s.kit().newEmitter("loose", {.x = 160, .y = 240});
    // Unlike the emitter from stream(), this one's display object is never inserted into a group.
    loose.attach("T", 30, 99999);
    loose.start();
    auto later = s.display().newRect(0, 0, 5, 5);  // made after the layer, so above it
    s.run(200);

    ASSERT_GT(e.particleCount(), 0u);
    for (const auto& p : s.kit().snapshot()) {
        // The loose particles' parent is itself the stage's last child, a group that stays on top
        // even though `later` was added after the emitter started.
        if (p.emitterName == "inLayer") EXPECT_EQ(p.object->parent(), s.layer.get());
        else EXPECT_EQ(p.object->parent(), s.display().stage().children().back().get())
                 << "an emitter in no group draws above all the rest";
    }
    EXPECT_EQ(s.layer->numChildren(), 1 + e.particleCount()) << "the emitter and its particles";
    EXPECT_NE(s.display().stage().children().back(), later);
}

TEST(Emission, ARemovedEmitterObjectEmitsNothing) {
    KitStage s;
    auto e = s.stream("E1", KitStage::still(), 30);
    s.run(100);
    auto before = e.particleCount();
    s.layer->removeSelf();  // takes the emitter and its particles with it
    s.run(500);
    EXPECT_GT(before, 0u);
    // Counts the whole kit, so the particles that went with the layer have been dropped from it as
    // well, not only from the display.
    EXPECT_EQ(s.kit().particleCount(), 0u);
    EXPECT_TRUE(s.kit().hasEmitter("E1")) << "the name stays held until it is deleted";
}
