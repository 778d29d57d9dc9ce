// What the physics world keeps behind its interface: the b2World, one record
// per body and per joint, the collision events of the frame and the changes
// held back while they are delivered. Private to platform/physics.
#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics.h"

namespace nz::platform::physics::detail {

struct BodyRecord : std::enable_shared_from_this<BodyRecord> {
    WorldState* world = nullptr;  // non-owning; the world owns this record
    b2Body* body = nullptr;       // owned by the b2World; null once destroyed
    std::weak_ptr<display::DisplayObject> object;
    display::DisplayObject* key = nullptr;  // the object's address, for look-ups
    // The object while it lives, without locking the weak pointer (a step looks
    // at every body twice): the world runs on one thread, so nothing frees the
    // object while the caller uses it.
    display::DisplayObject* liveObject() const { return object.expired() ? nullptr : key; }
    bool removed = false;  // no more events or look-ups; the b2Body may still wait for destruction
    // The object's x, y and rotation as last written or read, to see when the game moved it.
    double lastX = 0, lastY = 0, lastRotation = 0;
    std::shared_ptr<const CollisionListener> listener;
    struct Force {
        b2Vec2 force;
        b2Vec2 point;
    };
    std::vector<Force> forces;  // applied at the next step
};

struct JointRecord {
    WorldState* world = nullptr;
    b2Joint* joint = nullptr;  // owned by the b2World; null once gone
    Joint::Kind kind = Joint::Kind::Pivot;
};

struct PendingEvent {
    CollisionPhase phase;
    std::shared_ptr<BodyRecord> a, b;
    std::shared_ptr<display::DisplayObject> objectA, objectB;
    int partA, partB;
};

struct WorldState final : b2ContactListener, b2DestructionListener {
    explicit WorldState(Console& c);
    ~WorldState() override;
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    // b2ContactListener and b2DestructionListener: record only, never call the game.
    void BeginContact(b2Contact* contact) override { record(contact, CollisionPhase::Began); }
    void EndContact(b2Contact* contact) override { record(contact, CollisionPhase::Ended); }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    void record(b2Contact* contact, CollisionPhase phase);
    // Runs `op` now, or right after the delivery under way.
    void runOrDefer(std::function<void()> op);
    BodyRecord* find(const display::DisplayObject& object) const;
    // Marks the body gone at once; the b2Body goes now or after the delivery.
    void removeBody(BodyRecord& record);
    void destroyBody(BodyRecord& record);
    void wakeAll();
    void observe(WorldOp::Kind kind);

    // The parts of a frame's step.
    void moveBodiesAndApplyForces();  // bodies of objects the game moved go there; forces asked for apply
    void moveObjectsToBodies();
    void deliverEvents();
    void compact();

    Console& console;
    b2World world;
    bool started = false;
    bool paused = false;
    bool sleepingAllowed = true;
    bool delivering = false;
    std::vector<std::shared_ptr<BodyRecord>> bodies;
    std::unordered_map<const display::DisplayObject*, BodyRecord*> byObject;
    std::vector<std::shared_ptr<JointRecord>> joints;
    std::vector<PendingEvent> events;
    std::vector<std::function<void()>> deferred;
    std::function<void(const WorldOp&)> observer;
};

// Where an object's centre is and how it is turned, in content space.
struct Pose {
    display::Point position;
    double angle = 0;  // degrees clockwise
};
Pose contentPose(const display::DisplayObject& object);
// Puts the object where the body is, and remembers what it wrote.
void placeObject(BodyRecord& record, display::DisplayObject& object);
// Puts the body where the object is (a teleport), waking what touches it.
void placeBody(BodyRecord& record, const display::DisplayObject& object);

}  // namespace nz::platform::physics::detail
