// Collision delivery: what a listener may do to bodies while events are
// delivered, and what the other listeners then see.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/physics/physics_support.h"

using namespace nz::physics_test;
using physics::BodyType;
using physics::CollisionPhase;

TEST(PhysicsCollisions, BodyRemovedInABeganListenerIsGoneAfterTheDeliveryAndHearsNothingMore) {
    // The ball lands on the seam of two floor tiles, so both contacts begin in
    // the same step; the left tile removes the ball on its began.
    PhysicsStage s;
    auto left = s.box("left", 80, 410, 160, 20, {.type = BodyType::Static});
    auto right = s.box("right", 240, 410, 160, 20, {.type = BodyType::Static});
    auto ball = s.ball("ball", 160, 300, 10);
    std::size_t removedAt = 0;
    std::size_t countAfterRemoval = 0;
    s.listen(*left, [&](const physics::CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        e.other->removeSelf();
        removedAt = s.log.size();
        countAfterRemoval = s.world().bodyCount();
    });
    s.listen(*right);
    s.listen(*ball);
    s.step(60);
    EXPECT_TRUE(ball->isRemoved());
    EXPECT_FALSE(s.world().body(*ball));
    EXPECT_EQ(countAfterRemoval, 2u);  // gone for the game at once
    ASSERT_GT(removedAt, 0u);
    // The ball hears nothing after its removal, not even the rest of that step's
    // events; the tiles hear their contacts with it begin and end.
    std::vector<std::string> rightHeard;
    for (std::size_t i = 0; i < s.log.size(); ++i) {
        if (i >= removedAt) {
            EXPECT_FALSE(s.log[i].starts_with("ball:")) << s.log[i];
        }
        if (s.log[i].starts_with("right:")) rightHeard.push_back(s.log[i]);
    }
    EXPECT_EQ(rightHeard, (std::vector<std::string>{"right:began:ball", "right:ended:ball"}));
    s.step(10);
    EXPECT_EQ(s.log.back(), "right:ended:ball");
}

TEST(PhysicsCollisions, TypeChangeAskedInsideDeliveryHappensAfterItAndReportsTheEnd) {
    // The lights of the depth kinds: stopped on the floor by becoming static,
    // then sent back up by becoming dynamic again with a push.
    PhysicsStage s;
    s.world().setGravity(0, 0);
    auto floor = s.floor();
    auto light = s.ball("light", 160, 300, 10, {.isSensor = true});
    auto body = s.world().body(*light);
    body.setLinearVelocity(0, 300);
    std::vector<std::string> seen;
    std::vector<std::uint64_t> frameOf;
    s.listen(*floor, [&](const physics::CollisionEvent& e) {
        frameOf.push_back(s.harness.runtime().time().frameCount());
        auto b = s.world().body(*e.other);
        seen.push_back(std::string(physics::toString(e.phase)) + " as " + physics::toString(b.type()));
        if (e.phase == CollisionPhase::Began) {
            b.setType(BodyType::Static);
            seen.push_back(std::string("asked, still ") + physics::toString(b.type()));
        } else {
            b.setType(BodyType::Dynamic);
            b.applyForce(0, -40, e.other->x, e.other->y);
        }
    });
    int frames = 0;
    while (seen.size() < 3 && frames++ < 60) s.step(1);
    // The end follows from the change made after the began, in the same frame.
    ASSERT_EQ(frameOf.size(), 2u);
    EXPECT_EQ(frameOf[0], frameOf[1]);
    EXPECT_EQ(seen, (std::vector<std::string>{"began as dynamic", "asked, still dynamic", "ended as static"}));
    double landed = light->y;
    EXPECT_EQ(body.type(), BodyType::Dynamic);
    s.step(30);
    EXPECT_LT(light->y, landed);  // the push carries it back up
}

TEST(PhysicsCollisions, SensorChangeAskedInsideDeliveryHappensAfterIt) {
    PhysicsStage s;
    auto floor = s.floor();
    auto bomb = s.ball("bomb", 160, 300, 10);
    bool sensorInside = true;
    s.listen(*floor, [&](const physics::CollisionEvent& e) {
        if (e.phase != CollisionPhase::Began) return;
        auto b = s.world().body(*e.other);
        b.setSensor(true);
        sensorInside = b.isSensor();
    });
    s.step(120);
    EXPECT_FALSE(sensorInside);
    EXPECT_TRUE(s.world().body(*bomb).isSensor());
    EXPECT_GT(bomb->y, 430);  // it fell through
    EXPECT_EQ(s.log, (std::vector<std::string>{"floor:began:bomb", "floor:ended:bomb"}));
}

TEST(PhysicsCollisions, RemovingTheObjectOutsideDeliveryDestroysItsBodyAndReportsTheEnd) {
    PhysicsStage s;
    auto floor = s.floor();
    auto ball = s.ball("ball", 160, 300, 10);
    s.listen(*floor);
    s.step(120);
    ASSERT_EQ(s.log, (std::vector<std::string>{"floor:began:ball"}));
    auto handle = s.world().body(*ball);
    ball->removeSelf();
    EXPECT_FALSE(handle);
    handle.setType(BodyType::Static);  // a stale handle is harmless
    handle.applyForce(1, 1, 0, 0);
    s.step(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"floor:began:ball", "floor:ended:ball"}));
    EXPECT_EQ(s.world().bodyCount(), 1u);
}

TEST(PhysicsCollisions, ListenerCanBeReplacedOrClearedWhileItRuns) {
    PhysicsStage s;
    auto floor = s.floor();
    s.ball("a", 100, 380, 10);
    s.ball("b", 220, 380, 10);
    int calls = 0;
    auto body = s.world().body(*floor);
    body.setCollisionListener([&](const physics::CollisionEvent&) {
        ++calls;
        body.setCollisionListener(nullptr);
    });
    s.step(60);
    EXPECT_EQ(calls, 1);
}
