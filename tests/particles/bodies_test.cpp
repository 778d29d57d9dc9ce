// Particles with a body in the physics world: launched, colliding as `other`,
// killed through the object a collision hands over, deaf to the body-less
// settings; and attraction fields pulling both kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics.h"
#include "tests/particles/particles_support.h"

using namespace nz::particles_test;
namespace physics = nz::platform::physics;

namespace {

// A body particle with a bounce and no friction. Its 6000 ms lifetime is longer than these tests
// run, so a ball that vanishes has been killed, not timed out. The radius of 7.5 sets where a
// landing ball's centre comes to rest against a surface.
particles::ParticleTypeDef ball() {
    auto t = KitStage::still();
    t.startSpeed = 250;
    t.lifetime = 6000;
    t.body = particles::BodyMaterial{.density = 1, .friction = 0, .bounce = 0.4, .radius = 7.5,
                                     .isFixedRotation = true, .isBullet = true, .name = "BALL"};
    return t;
}

}  // namespace

TEST(Bodies, ABodyParticleStrikingAStaticBodyIsTheOtherOfItsCollision) {
    KitStage s;
    auto& world = s.harness.runtime().physics();
    world.start();
    // A rectangle is placed by its centre, so this one spans x 0 to 320 and y 400 to 420. Its top
    // edge at 400 is what the death positions are measured from below.
    auto floor = s.display().newRect(160, 410, 320, 20);
    floor->name = "floor";
    world.addBody(floor, {.type = physics::BodyType::Static});
    int strikes = 0, notParticles = 0;
    world.body(*floor).setCollisionListener([&](const physics::CollisionEvent& e) {
        if (e.phase != physics::CollisionPhase::Began) return;
        ++strikes;
        if (!s.kit().isParticle(*e.other)) ++notParticles;
        EXPECT_EQ(e.other->name, "BALL");
        // Zero lies in the clock's past, so the particle is only marked here and goes at the kit's
        // next update, not in the middle of the collision callback.
        s.kit().setKillTime(*e.other, 0);  // as the star's floor hook does
    });
    // Rate 4 for 1000 ms gives births at 250, 500, 750 and 1000 ms. From y 200 a ball's centre has
    // 192.5 points to fall, 0.77 s at its launch speed, so the last one lands before 2000 ms.
    auto e = s.stream("E1", ball(), 4, {.x = 160, .y = 200, .heading = 180}, 1000);
    s.listen(e);
    s.run(2000);
    EXPECT_EQ(strikes, 4);
    EXPECT_EQ(notParticles, 0);
    EXPECT_EQ(s.deaths.size(), 4u) << "each struck ball died at the next update";
    EXPECT_EQ(e.particleCount(), 0u);
    EXPECT_EQ(world.bodyCount(), 1u) << "only the floor's body is left";
    for (const auto& d : s.deaths) EXPECT_NEAR(d.y, 400 - 7.5, 8);
}

TEST(Bodies, ABodyParticleIsLaunchedAtItsStartVelocityAndIgnoresTheBodylessSettings) {
    KitStage s;
    auto& world = s.harness.runtime().physics();
    world.start();
    // Without gravity, the velocity read later is still the one given at launch.
    world.setGravity(0, 0);
    auto type = ball();
    type.scaleStart = 2;
    type.scaleInSpeed = 1;
    type.weight = 5;
    type.autoOrientation = true;
    type.startRotation = 180;
    type.rotationChange = 90;
    // With a fixed rotation the world could not turn the body, and the spin below would have
    // nothing to act on.
    type.body->isFixedRotation = false;
    auto e = s.stream("E1", type, 1, {.x = 160, .y = 100, .heading = 90}, 1000);
    s.run(1000);
    s.step(3);
    auto p = s.kit().snapshot().at(0);
    ASSERT_TRUE(p.hasBody);
    auto body = world.body(*p.object);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body.linearVelocity().x, 250, 0.5);
    EXPECT_NEAR(body.linearVelocity().y, 0, 0.5) << "no weight on a body";
    EXPECT_NEAR(body.angularVelocity(), 90, 0.5) << "it spins at its rotation change";
    EXPECT_DOUBLE_EQ(p.object->xScale, 1) << "drawn at its image size";
    EXPECT_GT(p.object->x, 160 + 250 * 0.04);
    // Born turned 180 + the heading 90, then four steps of the world at 90 degrees a second.
    EXPECT_NEAR(p.object->rotation, 270 + 90 * 4 / 60.0, 1) << "turned by the world, not along its motion";
    EXPECT_TRUE(body.isValid());
}

TEST(Bodies, FieldsPullBothKindsTowardsTheirCentreWithinTheRadius) {
    KitStage s;
    auto& world = s.harness.runtime().physics();
    world.start();
    world.setGravity(0, 0);
    // Centre 200 and radius 100 cover x 100 to 300: "near" lies 40 points to the left, "body" 40
    // to the right, "far" 180 away.
    s.kit().newField("A1", {.x = 200, .y = 240, .strength = 1, .radius = 100});
    s.kit().newType("plain", KitStage::still());
    s.kit().newType("ball", ball());
    // Launch speed goes to zero, so whatever motion the ball shows comes from the field.
    s.kit().changeType("ball", [](auto& d) { d.startSpeed = 0; });
    for (auto [name, x, type] : {std::tuple{"near", 160.0, "plain"}, {"far", 20.0, "plain"}, {"body", 240.0, "ball"}}) {
        auto e = s.kit().newEmitter(name, {.x = x, .y = 240});
        e.attach(type, 1, 1000);
        s.layer->insert(e.display());
        e.start();
    }
    s.run(1000);
    s.step(1);
    auto byEmitter = [&](std::string_view name) {
        for (const auto& p : s.kit().snapshot())
            if (p.emitterName == name) return p;
        ADD_FAILURE() << name;
        return particles::ParticleInfo{};
    };
    auto near = byEmitter("near");
    // 40 points from the centre of a radius-100 field: 60 % of the full pull.
    double pull = 0.6 * particles::Particles::kFieldPull;
    // Velocity as pull times age holds only while the particle has hardly moved, because the pull
    // changes with the distance. Hence the check after a single extra step.
    EXPECT_NEAR(near.velocity.x, pull * near.age / 1000, pull * 0.02);
    EXPECT_NEAR(near.velocity.y, 0, 1e-9);
    EXPECT_DOUBLE_EQ(byEmitter("far").object->x, 20) << "outside the radius nothing pulls";
    s.run(300);
    // The velocity in a snapshot is a copy, but its object is the live one, so this x is the place
    // reached after the further 300 ms.
    EXPECT_GT(near.object->x, 160 + 10);
    EXPECT_LT(byEmitter("body").object->x, 240 - 5) << "a body is pushed by the world's forces";

    s.kit().deleteField("A1");
    auto v = byEmitter("near").velocity;
    s.run(200);
    EXPECT_NEAR(byEmitter("near").velocity.x, v.x, 1e-9) << "no field, no pull";
}
