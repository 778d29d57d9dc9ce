/*
 * Builds the scene straight on a b2World, dividing point measures by World's points per metre, and
 * steps it with World's own step length and iteration counts, so a timing here does the same kind
 * of stepping as the wrapper.
 */
#include "platform/physics/bare_box2d.h"

#include <box2d/box2d.h>

#include "platform/physics/physics.h"

namespace nz::platform::physics {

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
            // Centres fall at -45, -15, 15 and 45, so the 30-point squares meet edge to edge and
            // the grid spans -60 to 60 about the body's origin.
            float cx = static_cast<float>(-45 + 30 * gx), cy = static_cast<float>(-45 + 30 * gy);
            part.SetAsBox(15 / kScale, 15 / kScale, b2Vec2(cx / kScale, cy / kScale), 0);
            body->CreateFixture(&part, 1.0f);
        }
    }
    for (int i = 0; i < balls; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.bullet = true;
        // Thirty balls to a row, 10 points apart, each further row 10 points higher: ball 31
        // starts at (25, -10).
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

}  // namespace nz::platform::physics
