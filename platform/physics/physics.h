// The physics world: rigid bodies attached to display objects, pivot and piston
// joints, and collision events delivered after each step. Lengths are content
// points (60 to the metre), angles degrees clockwise, gravity m/s^2 with y down.
// [SECTION] definitions  [SECTION] events  [SECTION] Body  [SECTION] Joint  [SECTION] World
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"

namespace nz::platform {
class Console;
}

namespace nz::platform::physics {

namespace detail {
struct BodyRecord;
struct JointRecord;
struct WorldState;
}  // namespace detail

// [SECTION] definitions
enum class BodyType { Static, Kinematic, Dynamic };
const char* toString(BodyType type);  // "static", "kinematic", "dynamic"

struct Filter {
    std::uint16_t categoryBits = 1;    // the categories a part belongs to
    std::uint16_t maskBits = 0xFFFF;   // the categories it collides with
    std::int16_t groupIndex = 0;       // same positive group: always collide; same negative: never
};

// One part of a body. With a radius it is a circle about the object's centre;
// with a polygon (x1, y1, x2, y2, ... 3 to 8 convex vertices, points from the
// image centre, y down) it is that polygon; otherwise a box of the shown size.
struct FixtureDef {
    double density = 1;
    double friction = 0.3;
    double bounce = 0.2;  // restitution
    Filter filter;
    double radius = 0;         // points
    std::vector<double> shape;
};

// A body of one or more parts; no pointer to the definition is kept.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    std::vector<FixtureDef> parts;  // empty: one default part
    bool isSensor = false;          // every part: reports contacts, never pushes
    bool isBullet = false;          // continuous collision against moving bodies too
    bool isFixedRotation = false;
    bool isSleepingAllowed = true;
    double linearDamping = 0;
    double angularDamping = 0;
};

// [SECTION] events
enum class CollisionPhase { Began, Ended };
const char* toString(CollisionPhase phase);  // "began", "ended"

struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    std::shared_ptr<display::DisplayObject> target;  // the object whose listener runs
    std::shared_ptr<display::DisplayObject> other;   // never null; may be removed already
    int part = 0;       // which part of the target's body touched (index in BodyDef::parts)
    int otherPart = 0;  // which part of the other body
};
using CollisionListener = std::function<void(const CollisionEvent&)>;

// What the world was asked to do, for traces.
struct WorldOp {
    enum class Kind { Start, Pause, Resume, Gravity };
    Kind kind = Kind::Start;
    double gx = 0, gy = 0;         // m/s^2, the gravity now in force
    bool sleepingAllowed = true;   // as asked at start
};
const char* toString(WorldOp::Kind kind);  // "start", "pause", "resume", "gravity"

// [SECTION] Body
// A handle on the body of one display object. Stale handles are safe: once the
// body or its world is gone every call does nothing and getters return zeros.
// Type, sensor and velocity changes asked for while collision events are being
// delivered take effect right after the delivery.
class Body {
public:
    Body() = default;
    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    std::shared_ptr<display::DisplayObject> object() const;

    BodyType type() const;
    void setType(BodyType type);
    bool isSensor() const;
    void setSensor(bool sensor);
    bool isAwake() const;

    // A force in newtons at a content point, applied during the next step only.
    void applyForce(double fx, double fy, double atX, double atY);
    // Points per second.
    void setLinearVelocity(double vx, double vy);
    display::Point linearVelocity() const;
    // Degrees per second, clockwise.
    void setAngularVelocity(double degreesPerSecond);
    double angularVelocity() const;

    // Runs for every began and ended of a part of this body; empty clears.
    void setCollisionListener(CollisionListener listener);

    // Drops the body (and its joints) but keeps the display object.
    void remove();

private:
    friend class World;
    explicit Body(std::weak_ptr<detail::BodyRecord> record) : record_(std::move(record)) {}
    std::weak_ptr<detail::BodyRecord> record_;
};

// [SECTION] Joint
// A handle on a joint; stale once either body goes, or after remove().
class Joint {
public:
    enum class Kind { Pivot, Piston };
    Joint() = default;
    bool isValid() const;
    explicit operator bool() const { return isValid(); }
    Kind kind() const;

    // Pivot only: the turn of the second body against the first, in degrees
    // clockwise, counted from the angle they had when joined.
    void setRotationLimits(double lowerDegrees, double upperDegrees);
    void setLimitEnabled(bool enabled);
    bool isLimitEnabled() const;
    double angle() const;
    // Piston only: how far the second body slid along the axis, in points.
    double translation() const;

    void remove();

private:
    friend class World;
    explicit Joint(std::weak_ptr<detail::JointRecord> record) : record_(std::move(record)) {}
    std::weak_ptr<detail::JointRecord> record_;
};

// [SECTION] World
class World {
public:
    static constexpr double kPointsPerMetre = 60;
    static constexpr double kStepSeconds = 1.0 / 60.0;  // one fixed step a frame
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit World(Console& console);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Steps from the next frame on and clears a pause; bodies already made stay.
    void start(bool sleepingAllowed = true);
    void pause();
    void resume();
    bool isStarted() const;
    bool isPaused() const;
    bool isRunning() const { return isStarted() && !isPaused(); }
    // m/s^2, y down; (0, 9.8) until set.
    void setGravity(double gx, double gy);
    display::Point gravity() const;

    // Gives `object` a body at its present place and turn. An object has at most
    // one body: a second one is refused with a console line (invalid handle).
    // Removing the object destroys the body and its joints.
    Body addBody(const std::shared_ptr<display::DisplayObject>& object, const BodyDef& def = {});
    Body body(const display::DisplayObject& object) const;
    std::size_t bodyCount() const;

    // Joins two objects' bodies at a content point. A pivot lets them turn about
    // it; a piston lets the second slide along `axis` (content direction, any
    // length) without turning. Bodies joined do not collide with each other.
    Joint newPivotJoint(const display::DisplayObject& a, const display::DisplayObject& b, display::Point anchor);
    Joint newPistonJoint(const display::DisplayObject& a, const display::DisplayObject& b, display::Point anchor,
                         display::Point axis);
    std::size_t jointCount() const;

    // The frame's physics step, called by the runtime once a frame: moves bodies
    // whose objects were moved, steps once unless paused or not started, puts
    // the objects where their bodies are, then delivers the collision events.
    void step();

    void setObserver(std::function<void(const WorldOp&)> observer);

private:
    std::shared_ptr<detail::WorldState> state_;
};

}  // namespace nz::platform::physics
