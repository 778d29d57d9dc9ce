// Pivot and piston joints: chains hang, limits hold, pistons keep to their
// axis, and joints go with their bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/display.h"
#include "tests/physics/physics_support.h"

using namespace nz::physics_test;
using physics::BodyType;

TEST(PhysicsJoints, PivotChainHangsFromAStaticBeamAndFallsWhenTheBeamGoes) {
    PhysicsStage s;
    auto beam = s.box("beam", 160, 100, 100, 20, {.type = BodyType::Static});
    std::vector<std::shared_ptr<display::Rect>> links;
    const display::DisplayObject* above = beam.get();
    for (int k = 1; k <= 5; ++k) {
        // Sideways at the start, so the chain must swing down to hang.
        auto link = s.box("link", 160 + 17.0 * k, 110, 22, 10,
                          {.parts = {{.density = 2, .friction = 0}}, .linearDamping = 1, .angularDamping = 1});
        ASSERT_TRUE(s.world().newPivotJoint(*above, *link, {160 + 17.0 * k - 11, 110}));
        above = link.get();
        links.push_back(link);
    }
    EXPECT_EQ(s.world().jointCount(), 5u);
    s.step(600);
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_NEAR(links[i]->x, 166, 3) << "link " << i;  // below the first pivot
        if (i > 0) {
            EXPECT_GT(links[i]->y, links[i - 1]->y);
        }
    }
    EXPECT_LT(links.back()->y, 230);  // held up: five links of 17 or so

    beam->removeSelf();
    EXPECT_EQ(s.world().jointCount(), 4u);
    s.step(60);
    EXPECT_GT(links.front()->y, 200);
}

TEST(PhysicsJoints, PivotRotationLimitsHold) {
    // A bar pinned at its left end swings down (clockwise) under gravity.
    struct Case {
        bool limited;
        double expected;
    };
    for (const Case& c : {Case{true, 45}, Case{false, 90}}) {
        SCOPED_TRACE(c.limited ? "limited" : "free");
        PhysicsStage s;
        auto pin = s.box("pin", 100, 200, 10, 10, {.type = BodyType::Static});
        auto bar = s.box("bar", 150, 200, 100, 10, {.isSleepingAllowed = false, .linearDamping = 2, .angularDamping = 2});
        auto joint = s.world().newPivotJoint(*pin, *bar, {100, 200});
        joint.setRotationLimits(45, -45);  // either order
        joint.setLimitEnabled(c.limited);
        EXPECT_EQ(joint.isLimitEnabled(), c.limited);
        s.step(600);
        EXPECT_NEAR(joint.angle(), c.expected, 2);
        EXPECT_NEAR(bar->rotation, c.expected, 2);
    }
}

TEST(PhysicsJoints, PistonKeepsItsBodyOnItsAxis) {
    PhysicsStage s;
    s.floor();
    auto support = s.box("support", 160, 40, 20, 40, {.type = BodyType::Static, .isSensor = true});
    auto pillar = s.box("pillar", 160, 150, 20, 120, {.isBullet = true});
    auto piston = s.world().newPistonJoint(*support, *pillar, {160, 60}, {0, 50});
    ASSERT_TRUE(piston);
    auto body = s.world().body(*pillar);
    body.applyForce(500, 0, 160, 100);  // a hard sideways shove, off the centre
    body.setAngularVelocity(200);
    s.step(180);
    EXPECT_NEAR(pillar->x, 160, 0.5);
    EXPECT_NEAR(pillar->rotation, 0, 0.5);
    EXPECT_NEAR(pillar->y, 340, 1.5);  // slid down onto the floor
    EXPECT_NEAR(piston.translation(), 190, 1.5);

    // Dragged while the world stands still: support and pillar moved by hand,
    // and the pillar slides on its new line afterwards.
    s.world().pause();
    support->x = 80;
    pillar->x = 80;
    pillar->y = 150;
    s.step(30);
    EXPECT_EQ(pillar->y, 150);
    s.world().resume();
    s.step(120);
    EXPECT_NEAR(pillar->x, 80, 0.5);
    EXPECT_NEAR(pillar->y, 340, 1.5);
}

TEST(PhysicsJoints, BadJointsAreRefusedWithALine) {
    PhysicsStage s;
    auto a = s.box("a", 100, 100, 10, 10);
    auto plain = s.display().newRect(120, 100, 10, 10);
    EXPECT_FALSE(s.world().newPivotJoint(*a, *plain, {110, 100}));
    EXPECT_FALSE(s.world().newPivotJoint(*a, *a, {100, 100}));
    auto b = s.box("b", 120, 100, 10, 10);
    EXPECT_FALSE(s.world().newPistonJoint(*a, *b, {110, 100}, {0, 0}));
    auto pivot = s.world().newPivotJoint(*a, *b, {110, 100});
    EXPECT_EQ(pivot.translation(), 0);  // not a piston
    pivot.remove();
    EXPECT_FALSE(pivot);
    pivot.remove();
    EXPECT_EQ(s.world().jointCount(), 0u);
    EXPECT_TRUE(s.harness.runtime().console().contains("needs two different objects with bodies"));
    EXPECT_TRUE(s.harness.runtime().console().contains("axis that is not zero"));
}
