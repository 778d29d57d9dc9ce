// The bare scenes on plain Box2D, built part for part and in the same order
// as the wrapped scenes they stand beside, so both step the same floats.
#include "bare_box2d.h"

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/physics.h"
#include "rain_scene.h"

namespace nz::bench {

using nz::platform::physics::World;

// Box2D's world owns every body and fixture made in it, so destroying this frees the whole scene
// and no body is destroyed by hand.
struct BareBulletScene::Impl {
    // Positive y is down, as in content points, so balls placed at a negative y fall towards the
    // target at y 240.
    b2World world{b2Vec2(0.0f, 9.8f)};
};

namespace {
// Divided in double and then rounded, as the wrapper converts, so both worlds get the same floats.
float metres(double points) { return static_cast<float>(points / World::kPointsPerMetre); }
b2Vec2 metres(double x, double y) { return {metres(x), metres(y)}; }
}  // namespace

// Built as the wrapped scene of physics_bench.cpp is: the parts' vertices in the
// same order, the wrapper's default material (density 1, friction 0.3, bounce 0.2).
BareBulletScene::BareBulletScene(int balls) : impl_(std::make_unique<Impl>()) {
    b2BodyDef target;
    // A kinematic body moves only by its own velocity: ball hits never push it, and gravity leaves
    // it alone.
    target.type = b2_kinematicBody;
    target.position = metres(160, 240);
    b2Body* body = impl_->world.CreateBody(&target);
    // The fixture definition keeps only a pointer to the shape, which must live until
    // CreateFixture copies it.
    auto material = [](b2FixtureDef& fixture, const b2Shape& shape) {
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0.3f;
        fixture.restitution = 0.2f;
    };
    for (int gx = 0; gx < 4; ++gx) {
        for (int gy = 0; gy < 4; ++gy) {
            // Corners run from -60 to 30, so the sixteen squares cover -60 to 60 around the body's
            // origin on both axes.
            double x0 = -60 + 30 * gx, y0 = -60 + 30 * gy;
            const b2Vec2 v[4] = {metres(x0, y0), metres(x0 + 30, y0), metres(x0 + 30, y0 + 30), metres(x0, y0 + 30)};
            b2PolygonShape part;
            part.Set(v, 4);
            b2FixtureDef fixture;
            material(fixture, part);
            body->CreateFixture(&fixture);
        }
    }
    for (int i = 0; i < balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Bullets also get continuous collision against other dynamic bodies, so ball-to-ball hits
        // are part of the measured cost.
        def.bullet = true;
        // Thirty balls a row, 10 points apart, each further row 10 points higher: ball 31 starts
        // at (25, -10). With radius 4, neighbours start 2 points clear of each other.
        def.position = metres(15 + (i % 30) * 10, -(i / 30) * 10);
        b2Body* ball = impl_->world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = metres(4);
        b2FixtureDef fixture;
        material(fixture, circle);
        ball->CreateFixture(&fixture);
    }
}

// Defined here, where Impl is complete, because unique_ptr cannot delete an incomplete type.
BareBulletScene::~BareBulletScene() = default;

void BareBulletScene::step() {
    impl_->world.Step(static_cast<float>(World::kStepSeconds), World::kVelocityIterations, World::kPositionIterations);
}

// Box2D counts pairs whose bounding boxes overlap, so this can exceed the number of pairs really
// touching.
int BareBulletScene::contacts() const { return impl_->world.GetContactCount(); }

struct BareRainScene::Impl {
    b2World world{b2Vec2(0.0f, 9.8f)};
    // In order of creation, which is the index ballX and ballY take; the world owns the bodies.
    std::vector<b2Body*> balls;
    int entries = 0;  // spawns and respawns so far
};

BareRainScene::BareRainScene() : impl_(std::make_unique<Impl>()) {
    b2BodyDef target;
    target.type = b2_kinematicBody;
    target.position = metres(160, 240);
    b2Body* body = impl_->world.CreateBody(&target);
    // A fan of triangles around the body's origin: part i spans rim points i and i + 1, so
    // neighbours share an edge.
    for (int i = 0; i < rain::kTargetParts; ++i) {
        b2PolygonShape part;
        const b2Vec2 v[3] = {metres(0, 0), metres(rain::rimX(i), rain::rimY(i)), metres(rain::rimX(i + 1), rain::rimY(i + 1))};
        part.Set(v, 3);
        b2FixtureDef fixture;
        fixture.shape = &part;
        fixture.density = 1;
        fixture.friction = static_cast<float>(rain::kFriction);
        fixture.restitution = static_cast<float>(rain::kBounce);
        body->CreateFixture(&fixture);
    }
    body->SetAngularVelocity(static_cast<float>(rain::kTurnRadiansPerSecond));
    impl_->balls.reserve(rain::kBalls);
}

BareRainScene::~BareRainScene() = default;

// New balls come first, then fallen ones; both draw their places from the one entries count, so
// changing the order would change every later position.
void BareRainScene::respawn() {
    auto& s = *impl_;
    for (int i = 0; i < rain::kSpawnPerFrame && static_cast<int>(s.balls.size()) < rain::kBalls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.linearDamping = static_cast<float>(rain::kLinearDamping);
        def.angularDamping = static_cast<float>(rain::kAngularDamping);
        def.position = metres(rain::spawnX(s.entries), rain::spawnY(s.entries));
        // Counted only after both coordinates are read, so x and y belong to the same entry.
        ++s.entries;
        b2Body* ball = s.world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = metres(rain::kRadius);
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = static_cast<float>(rain::kDensity);
        fixture.friction = static_cast<float>(rain::kFriction);
        fixture.restitution = static_cast<float>(rain::kBounce);
        ball->CreateFixture(&fixture);
        s.balls.push_back(ball);
    }
    for (b2Body* ball : s.balls) {
        // Larger y is lower; a ball exactly on the limit stays in play.
        if (static_cast<double>(ball->GetPosition().y) * World::kPointsPerMetre <= rain::kRespawnBelow) continue;
        // The body is reused with its angle kept. SetTransform leaves velocities alone, so both
        // are cleared below, or the ball would re-enter at its falling speed.
        ball->SetTransform(metres(rain::spawnX(s.entries), rain::spawnY(s.entries)), ball->GetAngle());
        ++s.entries;
        ball->SetLinearVelocity({0, 0});
        ball->SetAngularVelocity(0);
    }
}

void BareRainScene::step() {
    impl_->world.Step(static_cast<float>(World::kStepSeconds), World::kVelocityIterations, World::kPositionIterations);
}

int BareRainScene::balls() const { return static_cast<int>(impl_->balls.size()); }

double BareRainScene::ballX(int i) const {
    // An index out of range throws; a negative one becomes a huge size_t and throws too.
    return static_cast<double>(impl_->balls.at(static_cast<std::size_t>(i))->GetPosition().x) * World::kPointsPerMetre;
}

double BareRainScene::ballY(int i) const {
    return static_cast<double>(impl_->balls.at(static_cast<std::size_t>(i))->GetPosition().y) * World::kPointsPerMetre;
}

}  // namespace nz::bench
