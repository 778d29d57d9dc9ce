#include "bare_box2d.h"

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/physics.h"
#include "rain_scene.h"

namespace nz::bench {

using nz::platform::physics::World;

struct BareBulletScene::Impl {
    b2World world{b2Vec2(0.0f, 9.8f)};
};

namespace {
constexpr float kScale = static_cast<float>(World::kPointsPerMetre);
}

BareBulletScene::BareBulletScene(int balls) : impl_(std::make_unique<Impl>()) {
    b2BodyDef target;
    target.type = b2_kinematicBody;
    target.position.Set(160 / kScale, 240 / kScale);
    b2Body* body = impl_->world.CreateBody(&target);
    for (int gx = 0; gx < 4; ++gx) {
        for (int gy = 0; gy < 4; ++gy) {
            b2PolygonShape part;
            float cx = static_cast<float>(-45 + 30 * gx), cy = static_cast<float>(-45 + 30 * gy);
            part.SetAsBox(15 / kScale, 15 / kScale, b2Vec2(cx / kScale, cy / kScale), 0);
            body->CreateFixture(&part, 1.0f);
        }
    }
    for (int i = 0; i < balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.position.Set(static_cast<float>(15 + (i % 30) * 10) / kScale, static_cast<float>(-(i / 30) * 10) / kScale);
        b2Body* ball = impl_->world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 4 / kScale;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0.3f;
        fixture.restitution = 0.2f;
        ball->CreateFixture(&fixture);
    }
}

BareBulletScene::~BareBulletScene() = default;

void BareBulletScene::step() {
    impl_->world.Step(static_cast<float>(World::kStepSeconds), World::kVelocityIterations, World::kPositionIterations);
}

int BareBulletScene::contacts() const { return impl_->world.GetContactCount(); }

struct BareRainScene::Impl {
    b2World world{b2Vec2(0.0f, 9.8f)};
    std::vector<b2Body*> balls;
    int entries = 0;  // spawns and respawns so far
};

namespace {
// Divided in double and then rounded, as the wrapper converts, so both worlds get the same floats.
float metres(double points) { return static_cast<float>(points / World::kPointsPerMetre); }
b2Vec2 metres(double x, double y) { return {metres(x), metres(y)}; }
}  // namespace

BareRainScene::BareRainScene() : impl_(std::make_unique<Impl>()) {
    b2BodyDef target;
    target.type = b2_kinematicBody;
    target.position = metres(160, 240);
    b2Body* body = impl_->world.CreateBody(&target);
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

void BareRainScene::respawn() {
    auto& s = *impl_;
    for (int i = 0; i < rain::kSpawnPerFrame && static_cast<int>(s.balls.size()) < rain::kBalls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        def.linearDamping = static_cast<float>(rain::kLinearDamping);
        def.angularDamping = static_cast<float>(rain::kAngularDamping);
        def.position = metres(rain::spawnX(s.entries), rain::spawnY(s.entries));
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
        if (static_cast<double>(ball->GetPosition().y) * World::kPointsPerMetre <= rain::kRespawnBelow) continue;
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
    return static_cast<double>(impl_->balls.at(static_cast<std::size_t>(i))->GetPosition().x) * World::kPointsPerMetre;
}

double BareRainScene::ballY(int i) const {
    return static_cast<double>(impl_->balls.at(static_cast<std::size_t>(i))->GetPosition().y) * World::kPointsPerMetre;
}

}  // namespace nz::bench
