// The physics test stage.
#include "platform/display/display.h"
#include "tests/physics/physics_support.h"

namespace nz::physics_test {

// Starts the world once the harness exists. ball and box each create a display object, name it and
// add a body for it; listen then finds that body and sends its events to log, so the body must be
// added first.
PhysicsStage::PhysicsStage() { world().start(); }

std::shared_ptr<display::Circle> PhysicsStage::ball(const std::string& name, double x, double y, double radius,
                                                    physics::BodyDef def) {
    auto c = display().newCircle(x, y, radius);
    c->name = name;
    // A definition without parts gets one of the drawn circle's radius with no bounce; parts given
    // by the caller stay as they are.
    if (def.parts.empty()) def.parts.push_back({.bounce = 0, .radius = radius});
    world().addBody(c, def);
    return c;
}

std::shared_ptr<display::Rect> PhysicsStage::box(const std::string& name, double x, double y, double w, double h,
                                                 physics::BodyDef def) {
    auto r = display().newRect(x, y, w, h);
    r->name = name;
    world().addBody(r, def);
    return r;
}

std::shared_ptr<display::Rect> PhysicsStage::floor(const std::string& name) {
    return box(name, 160, 410, 320, 20, {.type = physics::BodyType::Static, .parts = {{.friction = 1, .bounce = 0}}});
}

void PhysicsStage::listen(const display::DisplayObject& object) { listen(object, nullptr); }

void PhysicsStage::listen(const display::DisplayObject& object, physics::CollisionListener extra) {
    // The listener holds this, so the stage must outlive the events.
    world().body(object).setCollisionListener([this, extra](const physics::CollisionEvent& e) {
        log.push_back(e.target->name + ":" + physics::toString(e.phase) + ":" + e.other->name);
        if (extra) extra(e);
    });
}

}  // namespace nz::physics_test
