// Bodies in a real world: falling and resting, objects following bodies and
// bodies following objects moved by the game, parts, forces, units and the
// world's start, pause and resume.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/display.h"
#include "tests/physics/physics_support.h"

using namespace nz::physics_test;
using physics::BodyType;

TEST(PhysicsBodies, DroppedBallComesToRestOnStaticFloorAndEventsPairUp) {
    PhysicsStage s;
    auto floor = s.floor();
    auto ball = s.ball("ball", 160, 100, 10);
    s.listen(*floor);
    s.listen(*ball);
    s.step(240);
    EXPECT_NEAR(ball->y, 390, 1.0);  // its bottom on the floor's top edge at 400
    EXPECT_NEAR(ball->x, 160, 0.5);
    EXPECT_FALSE(s.world().body(*ball).isAwake());  // it went to sleep there
    EXPECT_EQ(s.log, (std::vector<std::string>{"floor:began:ball", "ball:began:floor"}));

    // Setting its position lifts it off: both hear the end once, and it falls again.
    s.log.clear();
    ball->y = 200;
    s.step(1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"floor:ended:ball", "ball:ended:floor"}));
    EXPECT_GT(ball->y, 200);
    s.step(240);
    EXPECT_NEAR(ball->y, 390, 1.0);
}

TEST(PhysicsBodies, SensorPassesThroughAndStillReports) {
    PhysicsStage s;
    auto floor = s.floor();
    auto ghost = s.ball("ghost", 160, 300, 10, {.isSensor = true});
    s.listen(*floor);
    s.step(120);
    EXPECT_GT(ghost->y, 440);
    EXPECT_EQ(s.log, (std::vector<std::string>{"floor:began:ghost", "floor:ended:ghost"}));
}

TEST(PhysicsBodies, KinematicMultiPartBodyTurnedByItsRotationTurnsItsParts) {
    // Two parts side by side: a wide one on the left and a small one on the right.
    PhysicsStage s;
    physics::BodyDef def{.type = BodyType::Kinematic,
                         .parts = {{.shape = {-60, -10, -20, -10, -20, 10, -60, 10}},
                                   {.shape = {20, -10, 60, -10, 60, 10, 20, 10}}}};
    auto target = s.box("target", 160, 240, 120, 20, def);
    int partHit = -1;
    s.listen(*target, [&](const physics::CollisionEvent& e) {
        if (e.phase == physics::CollisionPhase::Began) partHit = e.part;
    });
    // Straight above the left part.
    auto first = s.ball("first", 120, 150, 5);
    s.step(90);
    EXPECT_EQ(partHit, 0);
    EXPECT_NEAR(first->y, 225, 1.5);
    EXPECT_NEAR(target->y, 240, 1e-9);  // kinematic: nothing moves it

    // Half a turn puts the right part where the left one was.
    first->removeSelf();
    partHit = -1;
    target->rotation = 180;
    auto second = s.ball("second", 120, 150, 5);
    s.step(90);
    EXPECT_EQ(partHit, 1);
    EXPECT_NEAR(second->y, 225, 1.5);
    EXPECT_NEAR(target->rotation, 180, 1e-3);
}

TEST(PhysicsBodies, ObjectInAnOffsetGroupKeepsItsOwnCoordinates) {
    PhysicsStage s;
    s.floor();
    auto group = s.display().newGroup();
    group->x = 100;
    group->y = 50;
    auto ball = s.display().newCircle(20, 100, 10, group.get());
    s.world().addBody(ball, {.parts = {{.bounce = 0, .radius = 10}}});
    s.step(240);
    EXPECT_NEAR(ball->x, 20, 0.5);
    EXPECT_NEAR(ball->y, 340, 1.0);  // 390 on the stage
    EXPECT_NEAR(ball->localToContent({0, 0}).y, 390, 1.0);
}

TEST(PhysicsBodies, ReferencePointOffTheCentreStillTracksTheImageCentre) {
    // A pillar placed by its bottom centre, as instruments hanging from a slide are.
    PhysicsStage s;
    s.floor();
    auto pillar = s.display().newRect(160, 200, 20, 100);
    pillar->setReferencePoint(display::ReferencePoint::BottomCenter);
    pillar->y = 300;  // foot at 300, centre at 250
    s.world().addBody(pillar, {.parts = {{.bounce = 0}}, .isFixedRotation = true});
    s.step(240);
    EXPECT_NEAR(pillar->y, 400, 1.0);  // its foot on the floor
    EXPECT_NEAR(pillar->contentBounds().yMin, 300, 1.0);
}

TEST(PhysicsBodies, ForceActsDuringOneStepOnly) {
    // A 60 x 60 box is one square metre: density 1 gives 1 kg.
    struct Case {
        const char* name;
        double atX, atY;
        bool spins;
    };
    for (const Case& c : {Case{"at the centre", 160, 240, false}, Case{"off the centre", 160, 210, true}}) {
        SCOPED_TRACE(c.name);
        PhysicsStage s;
        s.world().setGravity(0, 0);
        auto crate = s.box("crate", 160, 240, 60, 60);
        auto body = s.world().body(*crate);
        body.applyForce(60, 0, c.atX, c.atY);  // 60 N for 1/60 s: 1 m/s
        s.step(1);
        EXPECT_NEAR(body.linearVelocity().x, 60, 0.01);  // points per second
        s.step(30);
        EXPECT_NEAR(body.linearVelocity().x, 60, 0.01);
        EXPECT_EQ(std::abs(body.angularVelocity()) > 1, c.spins);
    }
}

TEST(PhysicsBodies, ForceAskedWhilePausedWaitsForTheNextStep) {
    PhysicsStage s;
    s.world().setGravity(0, 0);
    auto crate = s.box("crate", 160, 240, 60, 60);
    auto body = s.world().body(*crate);
    s.world().pause();
    body.applyForce(0, -60, 160, 240);
    s.step(5);
    EXPECT_EQ(body.linearVelocity().y, 0);
    s.world().resume();
    s.step(1);
    EXPECT_NEAR(body.linearVelocity().y, -60, 0.01);
}

TEST(PhysicsBodies, VelocitiesAreInPointsAndDegreesPerSecond) {
    PhysicsStage s;
    s.world().setGravity(0, 0);
    auto ball = s.ball("ball", 100, 100, 10);
    auto body = s.world().body(*ball);
    body.setLinearVelocity(120, -60);
    body.setAngularVelocity(90);
    s.step(60);
    EXPECT_NEAR(ball->x, 220, 0.5);
    EXPECT_NEAR(ball->y, 40, 0.5);
    EXPECT_NEAR(ball->rotation, 90, 0.5);
}

TEST(PhysicsBodies, PauseFreezesEverythingUntilResumeAndTheObserverHearsIt) {
    PhysicsStage s;
    std::vector<std::string> ops;
    s.world().setObserver([&](const physics::WorldOp& op) {
        ops.push_back(std::string(physics::toString(op.kind)) + " " + std::to_string(static_cast<int>(op.gy * 10)));
    });
    auto ball = s.ball("ball", 160, 100, 10);
    s.step(10);
    s.world().pause();
    double y = ball->y;
    s.step(30);
    EXPECT_EQ(ball->y, y);
    s.world().setGravity(0, -9.8);
    s.world().resume();
    s.step(60);
    EXPECT_LT(ball->y, y);
    s.world().start();
    EXPECT_EQ(ops, (std::vector<std::string>{"pause 98", "gravity -98", "resume -98", "start -98"}));
}

TEST(PhysicsBodies, NothingStepsBeforeStart) {
    nz::platform::headless::Harness h;
    auto ball = h.runtime().display().newCircle(160, 100, 10);
    h.runtime().physics().addBody(ball);
    h.step(30);
    EXPECT_EQ(ball->y, 100);
    h.runtime().physics().start();
    h.step(30);
    EXPECT_GT(ball->y, 100);
}

TEST(PhysicsBodies, BadDefinitionsGetAConsoleLineNotACrash) {
    PhysicsStage s;
    auto ball = s.ball("ball", 160, 100, 10);
    EXPECT_FALSE(s.world().addBody(ball));  // a second body
    auto flat = s.display().newRect(100, 100, 10, 10);
    auto body = s.world().addBody(flat, {.parts = {{.shape = {0, 0, 10, 0, 20, 0}},         // collinear
                                                   {.shape = {0, 0, 10, 0}},                // too few
                                                   {.shape = {-5, -5, 5, -5, 5, 5, -5, 5}}}});
    EXPECT_TRUE(body);
    auto gone = s.display().newRect(10, 10, 10, 10);
    gone->removeSelf();
    EXPECT_FALSE(s.world().addBody(gone));
    EXPECT_TRUE(s.harness.runtime().console().contains("has a body already"));
    EXPECT_TRUE(s.harness.runtime().console().contains("part 1 is not a convex polygon"));
    EXPECT_TRUE(s.harness.runtime().console().contains("part 2 is not a convex polygon"));
    s.step(10);
}
