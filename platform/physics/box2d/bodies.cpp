// Bodies on Box2D: building a body from its definition on a display object,
// keeping object and body in the same place, and the Body handle.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/console/console.h"
#include "platform/physics/box2d/units.h"
#include "platform/physics/box2d/world_state.h"

namespace nz::platform::physics {

using detail::BodyRecord;
using display::Affine;
using display::DisplayObject;
using display::Point;

namespace detail {

namespace {

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enum, since the switch names every case.
    return b2_dynamicBody;
}

BodyType fromB2(b2BodyType type) {
    switch (type) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        case b2_dynamicBody: return BodyType::Dynamic;
    }
    return BodyType::Dynamic;
}

// Smallest half size or radius of a part (points), so that a zero-sized image
// still makes a body with some mass.
constexpr double kMinHalfSize = 0.5;

// The rotation an affine transform applies, in degrees clockwise.
double angleOf(const Affine& m) { return std::atan2(m.b, m.a) * 180.0 / std::numbers::pi; }

// The parent's transform to content space; nullopt when it is the identity
// (the stage, or no parent), which is the usual case.
std::optional<Affine> parentTransform(const DisplayObject& object) {
    const display::Group* p = object.parent();
    if (p == nullptr || p->isRoot()) return std::nullopt;
    return p->contentTransform();
}

// Where the reference point sits from the object's centre, in the parent's frame.
Point referenceOffset(const DisplayObject& o, double rotation) {
    if (o.xReference() == 0 && o.yReference() == 0) return {0, 0};
    // Scale and rotation act on the offset as they do on the object: with both scales 2 and a
    // rotation of 90, a reference of (10, 0) gives (0, 20).
    return (Affine::rotateDegrees(rotation) * Affine::scale(o.xScale, o.yScale)).apply({o.xReference(), o.yReference()});
}

// A polygon Box2D accepts: 3 to 8 vertices that its hull keeps. The checks
// mirror b2PolygonShape::Set, which would assert instead of refusing.
bool makePolygon(const std::vector<double>& flat, b2PolygonShape& out) {
    // The list is x, y, x, y, so an odd length leaves a vertex without its y.
    if (flat.size() % 2 != 0) return false;
    std::size_t n = flat.size() / 2;
    if (n < 3 || n > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(flat[2 * i]) || !std::isfinite(flat[2 * i + 1])) return false;
        b2Vec2 p = units::toMetres(Point{flat[2 * i], flat[2 * i + 1]});
        // Drops a vertex within half the linear slop of one already kept, as Set would weld them.
        // With a slop of 0.005 m that is 0.0025 m, or 0.15 points.
        bool unique = std::none_of(v, v + count, [&](const b2Vec2& q) {
            return b2DistanceSquared(p, q) < 0.25f * b2_linearSlop * b2_linearSlop;
        });
        if (unique) v[count++] = p;
    }
    if (count < 3) return false;
    // Some three vertices must span a real area, or the hull collapses.
    float best = 0;
    // The cross product is twice the triangle's area. Vertices along one line give 0 for every
    // triple, however many there are, and are refused below.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            for (int k = j + 1; k < count; ++k) best = std::max(best, std::abs(b2Cross(v[j] - v[i], v[k] - v[i])));
    // In square metres: a doubled area of 2e-5 is a triangle of 0.036 square points at 60 points
    // to the metre.
    if (best < 2e-5f) return false;
    out.Set(v, count);
    return true;
}

}  // namespace

// The body sits where the object's local (0, 0) lands in content space, not at its x and y, which
// may name a reference point elsewhere. Angles add up: a parent turned 30 and an object turned 15
// give 45.
Pose contentPose(const DisplayObject& object) {
    auto parent = parentTransform(object);
    Point origin = object.localTransform().apply({0, 0});
    if (!parent) return {origin, object.rotation};
    return {parent->apply(origin), angleOf(*parent) + object.rotation};
}

// The reverse of contentPose, run after a step. The body's pose is taken back into the parent's
// frame, so a body at 45 under a parent turned 30 gives the object a rotation of 15.
void placeObject(BodyRecord& r, DisplayObject& object) {
    Point p = units::toPoints(r.body->GetPosition());
    double angle = units::toDegrees(r.body->GetAngle());
    if (auto parent = parentTransform(object)) {
        p = parent->inverse().apply(p);
        angle -= angleOf(*parent);
    }
    // Needs the angle already in the parent's frame, because the offset is added to x and y, which
    // are in that frame.
    Point offset = referenceOffset(object, angle);
    object.x = p.x + offset.x;
    object.y = p.y + offset.y;
    object.rotation = angle;
    // Remember exactly what was written. The next step compares against these values, and without
    // them the object would look moved by the game and its body would be set back from it every
    // frame.
    r.lastX = object.x;
    r.lastY = object.y;
    r.lastRotation = object.rotation;
}

// The object wins here: its body jumps to it without passing through the space between, and keeps
// its velocity.
void placeBody(BodyRecord& r, const DisplayObject& object) {
    Pose pose = contentPose(object);
    r.body->SetTransform(units::toMetres(pose.position), units::toRadians(pose.angle));
    // A moved body may leave something it held up, or land on something asleep.
    r.body->SetAwake(true);
    for (b2JointEdge* j = r.body->GetJointList(); j != nullptr; j = j->next) j->other->SetAwake(true);
    for (b2ContactEdge* c = r.body->GetContactList(); c != nullptr; c = c->next) c->other->SetAwake(true);
    r.lastX = object.x;
    r.lastY = object.y;
    r.lastRotation = object.rotation;
}

}  // namespace detail

// Builds the record, the Box2D body and its fixtures, then registers them. A refusal gives an
// empty handle, on which isValid() is false and the setters do nothing.
Body World::addBody(const std::shared_ptr<DisplayObject>& object, const BodyDef& def) {
    auto& s = *state_;
    if (!object || object->isRemoved()) {
        s.console.warn("Physics: cannot add a body to a removed object");
        return {};
    }
    if (s.find(*object) != nullptr) {
        s.console.warn("Physics: " + (object->name.empty() ? std::string("an object") : object->name) +
                        " has a body already");
        return {};
    }
    auto r = std::make_shared<BodyRecord>();
    r->world = state_.get();
    r->object = object;
    // The bare address is kept for removeBody, which must find the map entry even when the object
    // has already been freed.
    r->key = object.get();

    detail::Pose pose = detail::contentPose(*object);
    b2BodyDef bd;
    bd.type = detail::toB2(def.type);
    bd.position = units::toMetres(pose.position);
    bd.angle = units::toRadians(pose.angle);
    bd.bullet = def.isBullet;
    bd.fixedRotation = def.isFixedRotation;
    bd.allowSleep = def.isSleepingAllowed;
    bd.linearDamping = static_cast<float>(def.linearDamping);
    bd.angularDamping = static_cast<float>(def.angularDamping);
    // The contact callback gets back from a b2Body to its record through this pointer, so the
    // record has to outlive the body; the world's list of bodies sees to that.
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(r.get());
    r->body = s.world.CreateBody(&bd);

    // An empty parts list means one part with FixtureDef's own defaults, not a body without
    // fixtures.
    static const std::vector<FixtureDef> kOneDefaultPart(1);
    const auto& parts = def.parts.empty() ? kOneDefaultPart : def.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const FixtureDef& part = parts[i];
        // Both shapes are declared outside the branches because the pointer to the chosen one must
        // stay good until CreateFixture, which makes its own copy.
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2Shape* shape = nullptr;
        if (part.radius > 0) {
            // A radius wins over a polygon when a part has both. A radius of 0.2 is raised to 0.5
            // points.
            circle.m_radius = units::toMetres(std::max(part.radius, detail::kMinHalfSize));
            shape = &circle;
        } else if (!part.shape.empty()) {
            if (!detail::makePolygon(part.shape, polygon)) {
                s.console.warn("Physics: part " + std::to_string(i + 1) +
                                " is not a convex polygon of 3 to 8 vertices; skipped");
                // The body is still made when a part is refused, and later parts keep their own
                // index, so a listener's part numbers match the definition.
                continue;
            }
            shape = &polygon;
        } else {
            // With neither radius nor polygon the part is a box around the object's local bounds:
            // 30 by 20 points gives half sizes 15 and 10. The centre is passed too, as the bounds
            // need not be centred on the origin.
            display::Bounds b = object->localBounds();
            if (b.empty()) b = display::Bounds::of(0, 0, 0, 0);
            double hw = std::max(b.width() / 2, detail::kMinHalfSize);
            double hh = std::max(b.height() / 2, detail::kMinHalfSize);
            Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            polygon.SetAsBox(units::toMetres(hw), units::toMetres(hh), units::toMetres(centre), 0.0f);
            shape = &polygon;
        }
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = static_cast<float>(part.density);
        fd.friction = static_cast<float>(part.friction);
        fd.restitution = static_cast<float>(part.bounce);
        fd.filter.categoryBits = part.filter.categoryBits;
        fd.filter.maskBits = part.filter.maskBits;
        fd.filter.groupIndex = part.filter.groupIndex;
        fd.isSensor = def.isSensor;
        // Counted from 0 and handed to listeners as the part index, while the warning above counts
        // from 1.
        fd.userData.pointer = i;
        r->body->CreateFixture(&fd);
    }
    // The body was just built from this pose, so the first step sees no move unless the game makes
    // one.
    r->lastX = object->x;
    r->lastY = object->y;
    r->lastRotation = object->rotation;

    // The list owns the record; the map beside it holds a plain pointer for lookup by object.
    s.bodies.push_back(r);
    s.byObject[object.get()] = r.get();
    // The callback holds the record weakly, so a long-lived object does not keep a dead record.
    // The world pointer is null once the world has gone, which makes a later removal harmless.
    object->onRemove([weak = std::weak_ptr<BodyRecord>(r)](DisplayObject&) {
        if (auto record = weak.lock())
            if (record->world != nullptr) record->world->removeBody(*record);
    });
    return Body(r);
}

Body World::body(const DisplayObject& object) const {
    BodyRecord* r = state_->find(object);
    return r != nullptr ? Body(r->shared_from_this()) : Body();
}

// [Body handle]
namespace {
// The record behind a handle while its body lives; null otherwise.
std::shared_ptr<BodyRecord> live(const std::weak_ptr<BodyRecord>& weak) {
    // A record can outlast its body, waiting for compact() or held by a pending event, so a
    // successful lock alone does not prove that the body lives.
    auto r = weak.lock();
    if (!r || r->removed || r->body == nullptr || r->world == nullptr) return nullptr;
    return r;
}
}  // namespace

bool Body::isValid() const { return live(record_) != nullptr; }

std::shared_ptr<DisplayObject> Body::object() const {
    auto r = live(record_);
    return r ? r->object.lock() : nullptr;
}

// Static is also the answer for a dead handle; isValid() tells the two apart.
BodyType Body::type() const {
    auto r = live(record_);
    return r ? detail::fromB2(r->body->GetType()) : BodyType::Static;
}

void Body::setType(BodyType type) {
    auto r = live(record_);
    if (!r) return;
    // The body is tested again inside the operation, because one queued ahead of it may have
    // destroyed the body. Holding the record by shared pointer keeps that test valid.
    r->world->runOrDefer([r, type] {
        if (r->body != nullptr) r->body->SetType(detail::toB2(type));  // ends its contacts (recorded)
    });
}

bool Body::isSensor() const {
    // The first fixture speaks for the rest, as addBody and setSensor give them one common flag. A
    // body whose parts were all refused reports false.
    auto r = live(record_);
    return r && r->body->GetFixtureList() != nullptr && r->body->GetFixtureList()->IsSensor();
}

void Body::setSensor(bool sensor) {
    auto r = live(record_);
    if (!r) return;
    r->world->runOrDefer([r, sensor] {
        if (r->body == nullptr) return;
        for (b2Fixture* f = r->body->GetFixtureList(); f != nullptr; f = f->GetNext()) f->SetSensor(sensor);
    });
}

bool Body::isAwake() const {
    auto r = live(record_);
    return r && r->body->IsAwake();
}

// Queued, not applied: the next running step pushes it just before Box2D steps, so forces given
// during a pause add up until resume. The force passes through unscaled while the point, in
// content space, becomes metres: 120 points is 2 m.
void Body::applyForce(double fx, double fy, double atX, double atY) {
    if (auto r = live(record_))
        r->forces.push_back({b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), units::toMetres(Point{atX, atY})});
}

void Body::setLinearVelocity(double vx, double vy) {
    auto r = live(record_);
    if (!r) return;
    // Points per second become metres per second, converted at the call: 120 becomes 2.
    r->world->runOrDefer([r, v = units::toMetres(Point{vx, vy})] {
        if (r->body != nullptr) r->body->SetLinearVelocity(v);
    });
}

Point Body::linearVelocity() const {
    auto r = live(record_);
    return r ? units::toPoints(r->body->GetLinearVelocity()) : Point{};
}

void Body::setAngularVelocity(double degreesPerSecond) {
    auto r = live(record_);
    if (!r) return;
    r->world->runOrDefer([r, w = units::toRadians(degreesPerSecond)] {
        if (r->body != nullptr) r->body->SetAngularVelocity(w);
    });
}

double Body::angularVelocity() const {
    auto r = live(record_);
    return r ? units::toDegrees(r->body->GetAngularVelocity()) : 0.0;
}

void Body::setCollisionListener(CollisionListener listener) {
    // Held through a shared pointer so that delivery can keep its own copy while a listener
    // replaces itself. An empty function clears the listener.
    if (auto r = live(record_))
        r->listener = listener ? std::make_shared<const CollisionListener>(std::move(listener)) : nullptr;
}

void Body::remove() {
    // The handle turns invalid at once, even during delivery, when the Box2D body itself goes a
    // little later.
    if (auto r = live(record_)) r->world->removeBody(*r);
}

}  // namespace nz::platform::physics
