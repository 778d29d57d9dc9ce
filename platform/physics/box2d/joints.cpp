// Pivot (revolute) and piston (prismatic) joints on Box2D, and the Joint
// handle. A joint goes with either of its bodies.
#include <algorithm>
#include <string>

#include "platform/console/console.h"
#include "platform/physics/box2d/units.h"
#include "platform/physics/box2d/world_state.h"

namespace nz::platform::physics {

using detail::BodyRecord;
using detail::JointRecord;

namespace {

std::shared_ptr<JointRecord> live(const std::weak_ptr<JointRecord>& weak) {
    auto j = weak.lock();
    // The joint pointer is null after remove(), after either body was destroyed, or after the
    // world has gone.
    if (!j || j->joint == nullptr || j->world == nullptr) return nullptr;
    return j;
}

Joint::Kind kindOf(const std::weak_ptr<JointRecord>& weak) {
    auto j = weak.lock();
    // Looser than live(): the kind can still be read from a record whose joint is gone. Pivot is
    // the fallback once the record is freed as well.
    return j ? j->kind : Joint::Kind::Pivot;
}

}  // namespace

Joint World::newPivotJoint(const display::DisplayObject& a, const display::DisplayObject& b, display::Point anchor) {
    auto& s = *state_;
    BodyRecord* ra = s.find(a);
    BodyRecord* rb = s.find(b);
    // Box2D cannot join a body to itself, hence the test for equal records.
    if (ra == nullptr || rb == nullptr || ra == rb) {
        s.console.warn("Physics: a pivot joint needs two different objects with bodies");
        return {};
    }
    auto j = std::make_shared<JointRecord>();
    j->world = state_.get();
    j->kind = Joint::Kind::Pivot;
    b2RevoluteJointDef jd;
    // The anchor is in content space. Initialize turns it into a local anchor on each body from
    // their present poses, and their present relative angle becomes the joint's zero.
    jd.Initialize(ra->body, rb->body, units::toMetres(anchor));
    jd.collideConnected = false;
    // Lets SayGoodbye clear the record when Box2D destroys the joint along with a body.
    jd.userData.pointer = reinterpret_cast<std::uintptr_t>(j.get());
    j->joint = s.world.CreateJoint(&jd);
    s.joints.push_back(j);
    return Joint(j);
}

Joint World::newPistonJoint(const display::DisplayObject& a, const display::DisplayObject& b, display::Point anchor,
                            display::Point axis) {
    auto& s = *state_;
    BodyRecord* ra = s.find(a);
    BodyRecord* rb = s.find(b);
    if (ra == nullptr || rb == nullptr || ra == rb) {
        s.console.warn("Physics: a piston joint needs two different objects with bodies");
        return {};
    }
    b2Vec2 direction(static_cast<float>(axis.x), static_cast<float>(axis.y));
    // Normalize returns the old length and leaves a unit vector, so (0, 3) becomes (0, 1). The
    // axis gives a direction alone, which is why it is not converted to metres.
    if (direction.Normalize() < b2_epsilon) {
        s.console.warn("Physics: a piston joint needs an axis that is not zero");
        return {};
    }
    auto j = std::make_shared<JointRecord>();
    j->world = state_.get();
    j->kind = Joint::Kind::Piston;
    b2PrismaticJointDef jd;
    jd.Initialize(ra->body, rb->body, units::toMetres(anchor), direction);
    jd.collideConnected = false;
    jd.userData.pointer = reinterpret_cast<std::uintptr_t>(j.get());
    j->joint = s.world.CreateJoint(&jd);
    s.joints.push_back(j);
    return Joint(j);
}

bool Joint::isValid() const { return live(record_) != nullptr; }

Joint::Kind Joint::kind() const { return kindOf(record_); }

void Joint::setRotationLimits(double lowerDegrees, double upperDegrees) {
    auto j = live(record_);
    if (!j || j->kind != Kind::Pivot) return;
    // Box2D asserts that lower is not above upper, so the pair is sorted: (45, -45) becomes -45 to
    // 45. Setting limits does not switch them on; setLimitEnabled does.
    auto lower = units::toRadians(std::min(lowerDegrees, upperDegrees));
    auto upper = units::toRadians(std::max(lowerDegrees, upperDegrees));
    static_cast<b2RevoluteJoint*>(j->joint)->SetLimits(lower, upper);
}

void Joint::setLimitEnabled(bool enabled) {
    auto j = live(record_);
    if (j && j->kind == Kind::Pivot) static_cast<b2RevoluteJoint*>(j->joint)->EnableLimit(enabled);
}

bool Joint::isLimitEnabled() const {
    auto j = live(record_);
    return j && j->kind == Kind::Pivot && static_cast<b2RevoluteJoint*>(j->joint)->IsLimitEnabled();
}

double Joint::angle() const {
    auto j = live(record_);
    // A piston or a dead handle reads 0, the same as a pivot that has not turned.
    if (!j || j->kind != Kind::Pivot) return 0;
    return units::toDegrees(static_cast<b2RevoluteJoint*>(j->joint)->GetJointAngle());
}

double Joint::translation() const {
    auto j = live(record_);
    if (!j || j->kind != Kind::Piston) return 0;
    // Distance slid along the axis since creation, in points: 0.5 m reads as 30.
    return units::toPoints(static_cast<b2PrismaticJoint*>(j->joint)->GetJointTranslation());
}

void Joint::remove() {
    auto j = live(record_);
    if (!j) return;
    b2Joint* joint = j->joint;
    // Cleared by hand, because Box2D calls SayGoodbye for joints that fall with a body, not for a
    // direct DestroyJoint. compact() drops the record later.
    j->joint = nullptr;
    j->world->world.DestroyJoint(joint);
}

}  // namespace nz::platform::physics
