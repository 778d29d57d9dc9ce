// The world on Box2D: start, pause and gravity, the frame's step, and the
// collision events, recorded during the step and delivered after it, with
// body changes asked for during delivery applied once it is over.
#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/physics/box2d/units.h"
#include "platform/physics/box2d/world_state.h"

namespace nz::platform::physics {

const char* toString(BodyType type) {
    switch (type) {
        case BodyType::Static: return "static";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Dynamic: return "dynamic";
    }
    return "?";
}

const char* toString(CollisionPhase phase) { return phase == CollisionPhase::Began ? "began" : "ended"; }

const char* toString(WorldOp::Kind kind) {
    switch (kind) {
        case WorldOp::Kind::Start: return "start";
        case WorldOp::Kind::Pause: return "pause";
        case WorldOp::Kind::Resume: return "resume";
        case WorldOp::Kind::Gravity: return "gravity";
    }
    return "?";
}

namespace detail {

namespace {
// Events that cause events (a type change ending contacts, ...) are delivered
// in further rounds of the same frame; a listener that keeps causing them is
// left to the next frame after this many.
constexpr int kMaxDeliveryRounds = 8;
}  // namespace

// The state is itself the listener for contacts and for joints lost with a body. Gravity is
// positive because y points down.
WorldState::WorldState(Console& c) : console(c), world(b2Vec2(0.0f, 9.8f)) {
    world.SetContactListener(this);
    world.SetDestructionListener(this);
}

WorldState::~WorldState() {
    // The b2World frees its bodies without telling anyone; records must not outlive it.
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    // Handles and object callbacks may still reach a record that something else holds; null
    // pointers make them see a dead body instead of freed memory.
    for (auto& r : bodies) {
        r->body = nullptr;
        r->world = nullptr;
    }
    for (auto& j : joints) {
        j->joint = nullptr;
        j->world = nullptr;
    }
}

void WorldState::SayGoodbye(b2Joint* joint) {
    // Runs inside DestroyBody. Only the pointer is cleared here; the record stays in the list
    // until compact().
    if (auto* r = reinterpret_cast<JointRecord*>(joint->GetUserData().pointer)) r->joint = nullptr;
}

// Saves the contact for later, since Box2D is locked during a step and a listener could not change
// bodies then.
void WorldState::record(b2Contact* contact, CollisionPhase phase) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* ra = reinterpret_cast<BodyRecord*>(fa->GetBody()->GetUserData().pointer);
    auto* rb = reinterpret_cast<BodyRecord*>(fb->GetBody()->GetUserData().pointer);
    if (ra == nullptr || rb == nullptr) return;
    auto oa = ra->object.lock();
    auto ob = rb->object.lock();
    if (!oa || !ob) return;
    // The event owns both records and both objects, so they survive until delivery even if a body
    // is destroyed or an object released in between.
    events.push_back({phase, ra->shared_from_this(), rb->shared_from_this(), std::move(oa), std::move(ob),
                      static_cast<int>(fa->GetUserData().pointer), static_cast<int>(fb->GetUserData().pointer)});
}

void WorldState::runOrDefer(std::function<void()> op) {
    // While listeners run, body changes wait, so everyone in a batch hears its events before the
    // bodies change. At other times the change happens before this returns.
    if (delivering)
        deferred.push_back(std::move(op));
    else
        op();
}

BodyRecord* WorldState::find(const display::DisplayObject& object) const {
    auto it = byObject.find(&object);
    if (it == byObject.end()) return nullptr;
    BodyRecord* r = it->second;
    // The address may belong to a newer object once the old one is gone.
    if (r->removed || r->object.lock().get() != &object) return nullptr;
    return r;
}

void WorldState::removeBody(BodyRecord& r) {
    if (r.removed) return;
    // Flag and map entry go first, whatever happens to the Box2D body, so the object counts as
    // having no body at once and may be given a new one.
    r.removed = true;
    r.forces.clear();
    r.listener.reset();
    auto it = byObject.find(r.key);
    // The entry may already belong to a newer record for an object at the same address; that one
    // must stay.
    if (it != byObject.end() && it->second == &r) byObject.erase(it);
    // The captured shared pointer keeps the record alive until the queued destruction has run.
    runOrDefer([this, keep = r.shared_from_this()] { destroyBody(*keep); });
}

void WorldState::destroyBody(BodyRecord& r) {
    if (r.body == nullptr) return;
    b2Body* b = r.body;
    // Cleared before the destroy call, so nothing run from within it can use the dying body
    // through its record.
    r.body = nullptr;
    world.DestroyBody(b);  // ends its contacts (recorded) and its joints (SayGoodbye)
}

void WorldState::wakeAll() {
    for (auto& r : bodies)
        if (r->body != nullptr) r->body->SetAwake(true);
}

// Reports the values as they stand now, so callers change the world first and observe last.
void WorldState::observe(WorldOp::Kind kind) {
    if (!observer) return;
    b2Vec2 g = world.GetGravity();
    observer(WorldOp{kind, static_cast<double>(g.x), static_cast<double>(g.y), sleepingAllowed});
}

void WorldState::moveBodiesAndApplyForces() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord& r = *bodies[i];
        if (r.removed || r.body == nullptr) {
            r.forces.clear();
            continue;
        }
        display::DisplayObject* object = r.liveObject();
        if (object == nullptr || object->isRemoved()) {  // dropped without removeSelf
            // Removal leaves the list itself alone; compact() erases later, so the loop's index
            // stays good.
            removeBody(r);
            continue;
        }
        // Exact comparison works because placeObject stored the very values it wrote; a difference
        // means that the object was changed since.
        if (object->x != r.lastX || object->y != r.lastY || object->rotation != r.lastRotation)
            placeBody(r, *object);
        // Applied after any move, so the force meets the body in its new place. Box2D clears
        // forces after the step, and the queue is emptied to match.
        for (const auto& f : r.forces) r.body->ApplyForce(f.force, f.point, true);
        r.forces.clear();
    }
}

void WorldState::moveObjectsToBodies() {
    for (auto& r : bodies) {
        // A step does not move a static body, so its object needs no update.
        if (r->removed || r->body == nullptr || r->body->GetType() == b2_staticBody) continue;
        if (display::DisplayObject* object = r->liveObject()) placeObject(*r, *object);
    }
}

void WorldState::deliverEvents() {
    // Each side sees the event from its own end: for B the objects and part numbers swap, so the
    // listener's own object comes first.
    auto deliverTo = [](const PendingEvent& e, bool sideA) {
        const auto& r = sideA ? e.a : e.b;
        const auto& self = sideA ? e.objectA : e.objectB;
        // Checked at delivery, not at recording: a body removed by an earlier listener in the
        // batch hears nothing more.
        if (r->removed || !r->listener || self->isRemoved()) return;
        auto listener = r->listener;  // the listener may replace itself
        (*listener)(CollisionEvent{e.phase, self, sideA ? e.objectB : e.objectA, sideA ? e.partA : e.partB,
                                   sideA ? e.partB : e.partA});
    };
    for (int round = 0; round < kMaxDeliveryRounds && !events.empty(); ++round) {
        // Taken out whole, so events recorded while this batch is handled gather for the next
        // round. What is left after round eight stays queued for the next frame.
        auto batch = std::move(events);
        events.clear();
        delivering = true;
        for (const auto& e : batch) {
            deliverTo(e, true);
            deliverTo(e, false);
        }
        // Switched off before the queue runs, or an operation that calls runOrDefer would queue
        // its work again.
        delivering = false;
        auto ops = std::move(deferred);
        deferred.clear();
        for (auto& op : ops) op();  // may record further events for the next round
    }
}

void WorldState::compact() {
    // Both tests matter: a removed record whose body still exists must stay, since that body's
    // user data points at it.
    std::erase_if(bodies, [](const auto& r) { return r->removed && r->body == nullptr; });
    std::erase_if(joints, [](const auto& j) { return j->joint == nullptr; });
}

}  // namespace detail

World::World(Console& console) : state_(std::make_shared<detail::WorldState>(console)) {}

World::~World() = default;

void World::start(bool sleepingAllowed) {
    state_->started = true;
    state_->paused = false;
    state_->sleepingAllowed = sleepingAllowed;
    state_->world.SetAllowSleeping(sleepingAllowed);
    state_->observe(WorldOp::Kind::Start);
}

void World::pause() {
    state_->paused = true;
    state_->observe(WorldOp::Kind::Pause);
}

void World::resume() {
    state_->paused = false;
    state_->observe(WorldOp::Kind::Resume);
}

bool World::isStarted() const { return state_->started; }
bool World::isPaused() const { return state_->paused; }

void World::setGravity(double gx, double gy) {
    state_->world.SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
    // Box2D skips sleeping bodies, so a resting one would otherwise hang on under the old gravity.
    state_->wakeAll();  // resting bodies feel the new pull too
    state_->observe(WorldOp::Kind::Gravity);
}

display::Point World::gravity() const {
    b2Vec2 g = state_->world.GetGravity();
    return {static_cast<double>(g.x), static_cast<double>(g.y)};
}

void World::step() {
    auto& s = *state_;
    // A world that is paused or not started skips the motion but still delivers, so contacts ended
    // by removing a body meanwhile are reported.
    if (s.started && !s.paused) {
        s.moveBodiesAndApplyForces();
        s.world.Step(static_cast<float>(kStepSeconds), kVelocityIterations, kPositionIterations);
        s.moveObjectsToBodies();
    }
    s.deliverEvents();
    // Last, once delivery has run the queued destructions and their records can go in the same
    // frame.
    s.compact();
}

// Counts the lookup map, so a removed body drops out at once, even while its destruction is
// queued.
std::size_t World::bodyCount() const { return state_->byObject.size(); }

std::size_t World::jointCount() const {
    // Dead records linger until compact(), so the list's size could be too high between frames.
    return static_cast<std::size_t>(
        std::count_if(state_->joints.begin(), state_->joints.end(), [](const auto& j) { return j->joint != nullptr; }));
}

void World::setObserver(std::function<void(const WorldOp&)> observer) { state_->observer = std::move(observer); }

}  // namespace nz::platform::physics
