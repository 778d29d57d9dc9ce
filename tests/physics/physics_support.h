// A small stage for physics tests: a harness with the world started, helpers
// to make named bodies, and a log of the collision events they receive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/physics/physics.h"

namespace nz::physics_test {

namespace physics = nz::platform::physics;
namespace display = nz::platform::display;

struct PhysicsStage {
    PhysicsStage();

    physics::World& world() { return harness.runtime().physics(); }
    display::Display& display() { return harness.runtime().display(); }
    void step(int frames = 1) { harness.step(frames); }

    // A named circle, or rectangle, with a body of the given definition.
    std::shared_ptr<display::Circle> ball(const std::string& name, double x, double y, double radius,
                                          physics::BodyDef def = {});
    std::shared_ptr<display::Rect> box(const std::string& name, double x, double y, double w, double h,
                                       physics::BodyDef def = {});
    // A static 320 x 20 floor whose top edge is at y 400.
    std::shared_ptr<display::Rect> floor(const std::string& name = "floor");

    // Logs "target:phase:other" for every event the object's body receives.
    void listen(const display::DisplayObject& object);
    void listen(const display::DisplayObject& object, physics::CollisionListener extra);

    platform::headless::Harness harness;
    std::vector<std::string> log;
};

}  // namespace nz::physics_test
