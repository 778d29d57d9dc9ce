// Scene-graph behaviour: transforms, bounds, reference points, stacking and removal.
#include "platform/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/fonts.h"

namespace nz::platform::display {

// The switch has no default, so a compiler can warn when a new kind lacks a case; "?" is reached
// only by a value outside the enum.
const char* toString(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Group: return "group";
        case ObjectKind::Image: return "image";
        case ObjectKind::Text: return "text";
        case ObjectKind::Rect: return "rect";
        case ObjectKind::RoundedRect: return "roundedrect";
        case ObjectKind::Circle: return "circle";
        case ObjectKind::Line: return "line";
    }
    return "?";
}

const char* toString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

DisplayObject::~DisplayObject() = default;

// Read from right to left: the reference point moves to the origin, then come scale, rotation and
// the move to x, y. With x = 100, xRef_ = 10, xScale = 2 and no rotation, local 10 lands on 100
// and local 15 on 110.
Affine DisplayObject::localTransform() const {
    return Affine::translate(x, y) * Affine::rotateDegrees(rotation) * Affine::scale(xScale, yScale) *
           Affine::translate(-xRef_, -yRef_);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each ancestor is multiplied on the left, as it applies after everything below it. For an
    // object off the stage the result is relative to its topmost ancestor's parent space.
    for (const Group* p = parent_; p != nullptr && !p->isRoot(); p = p->parent())
        m = p->localTransform() * m;
    return m;
}

Bounds DisplayObject::contentBounds() const { return contentTransform().map(localBounds()); }

bool DisplayObject::isOnStage() const {
    const DisplayObject* o = this;
    while (o->parent_ != nullptr) o = o->parent_;
    // The kind is checked before the cast, since only a Group has the root flag.
    return o->kind() == ObjectKind::Group && static_cast<const Group*>(o)->isRoot();
}

// The spot must be computed while the old reference is still set. At x = 100 with xScale = 2,
// moving the reference from 0 to 10 makes x 120, and local 0 still lands on 120 - 20 = 100.
void DisplayObject::setReference(double localX, double localY) {
    // Keep the object in place: the new reference point's current spot becomes x, y.
    Point p = localTransform().apply({localX, localY});
    namedRef_.reset();
    xRef_ = localX;
    yRef_ = localY;
    x = p.x;
    y = p.y;
}

namespace {
// y grows downwards, so the top is yMin. For a box from -50, -20 to 50, 20, TopRight gives 50,
// -20.
Point namedPoint(ReferencePoint point, Bounds b) {
    if (b.empty()) b = Bounds::of(0, 0, 0, 0);
    if (b.empty()) b = Bounds::of(0, 0, 0, 0);
    // Starting from the centre lets the edge cases change one axis and leave the other in the
    // middle.
    double px = (b.xMin + b.xMax) / 2, py = (b.yMin + b.yMax) / 2;
    switch (point) {
        case ReferencePoint::Center: break;
        case ReferencePoint::TopLeft: px = b.xMin; py = b.yMin; break;
        case ReferencePoint::TopCenter: py = b.yMin; break;
        case ReferencePoint::TopRight: px = b.xMax; py = b.yMin; break;
        case ReferencePoint::CenterRight: px = b.xMax; break;
        case ReferencePoint::BottomRight: px = b.xMax; py = b.yMax; break;
        case ReferencePoint::BottomCenter: py = b.yMax; break;
        case ReferencePoint::BottomLeft: px = b.xMin; py = b.yMax; break;
        case ReferencePoint::CenterLeft: px = b.xMin; break;
    }
    return {px, py};
}
}  // namespace

void DisplayObject::setReferencePoint(ReferencePoint point) {
    Point p = namedPoint(point, localBounds());
    setReference(p.x, p.y);
    // Must follow setReference, which clears the name because a free point has none.
    namedRef_ = point;
}

// x, y are left alone, so the named point is what stays put. If a centred box with a TopLeft
// reference grows from 100 to 140 wide, xRef_ goes from -50 to -70 and the left edge stays at x.
void DisplayObject::refreshNamedReference() {
    if (!namedRef_) return;
    Point p = namedPoint(*namedRef_, localBounds());
    xRef_ = p.x;
    yRef_ = p.y;
}

void DisplayObject::toFront() {
    if (parent_ == nullptr) return;
    Group* p = parent_;
    // The returned pointer keeps the object alive between the two calls; the group may have been
    // its only owner.
    auto self = p->detach(*this);
    p->insert(self);
}

void DisplayObject::toBack() {
    if (parent_ == nullptr) return;
    Group* p = parent_;
    auto self = p->detach(*this);
    p->insert(0, self);
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Hold ourselves: the parent may hold the last reference.
    std::shared_ptr<DisplayObject> keep;
    if (parent_ != nullptr) keep = parent_->detach(*this);
    // Runs after the detach, so hooks see an object that has no parent.
    markRemoved();
}

void DisplayObject::markRemoved() {
    if (removed_) return;
    // Set before the hooks run, so a hook that calls removeSelf returns at once and does not start
    // over.
    removed_ = true;
    // The hooks are moved to a local list, so one that registers another does not change the
    // vector being walked.
    auto hooks = std::move(removeHooks_);
    removeHooks_.clear();
    for (auto& hook : hooks) hook(*this);
    // Listeners often capture objects; dropping them breaks ownership cycles.
    touch_ = nullptr;
    tap_ = nullptr;
    scroll_ = nullptr;
    if (kind_ == ObjectKind::Group) static_cast<Group*>(this)->releaseChildren();
}

// Children held by someone else outlive the group, and their raw parent pointer must not dangle.
// They are not marked as removed, and their hooks do not run.
Group::~Group() {
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
}

void Group::insert(const std::shared_ptr<DisplayObject>& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const std::shared_ptr<DisplayObject>& child) {
    if (!child || child->isRemoved() || child.get() == this || isRemoved()) return;
    // Refuse cycles: a group cannot go inside its own descendant.
    for (const Group* p = this; p != nullptr; p = p->parent())
        if (p == child.get()) return;
    // `child` may refer to the very slot in the old parent's list that detach empties and erases,
    // as when a caller passes group.child(0). This copy stays valid and owns the object meanwhile.
    std::shared_ptr<DisplayObject> keep = child;
    if (child->parent_ != nullptr) {
        Group* old = child->parent_;
        if (old == this) {
            auto at = indexOf(*child);
            // The index counts positions before the child is taken out. For A, B, C, inserting A
            // at 2 lowers the index to 1, and the result is B, A, C: A lands just below C, which
            // was at 2.
            if (at && *at < index && index > 0) --index;
        }
        old->detach(*child);
    }
    // Clamped only after the detach, which may have shortened this list.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
}

std::optional<std::size_t> Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return i;
    return std::nullopt;
}

// Hands ownership to the caller, so dropping the result may destroy the object. Null means it was
// not a child here.
std::shared_ptr<DisplayObject> Group::detach(DisplayObject& child) {
    auto at = indexOf(child);
    if (!at) return nullptr;
    std::shared_ptr<DisplayObject> keep = std::move(children_[*at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(*at));
    keep->parent_ = nullptr;
    return keep;
}

void Group::detachChildren(std::span<DisplayObject* const> children) {
    bool any = false;
    for (DisplayObject* c : children) {
        if (c == nullptr || c->parent_ != this) continue;
        // Clearing the parent marks the child for the single erase below. A child listed twice
        // fails the check above the second time.
        c->parent_ = nullptr;
        any = true;
    }
    // A child's parent is this group exactly while it is in the list.
    if (any) std::erase_if(children_, [this](const auto& c) { return c->parent_ != this; });
}

// The last child is looked up afresh each round, because removal hooks may change the list.
void Group::removeChildren() {
    while (!children_.empty()) children_.back()->removeSelf();
}

void Group::releaseChildren() {
    // The list is emptied before any child is marked, so hooks find a group with no children.
    // Unlike removeChildren, this goes from the bottom up.
    auto children = std::move(children_);
    children_.clear();
    for (auto& c : children) {
        c->parent_ = nullptr;
        c->markRemoved();
    }
}

Bounds Group::localBounds() const {
    Bounds b;
    // Invisible children count towards the bounds too.
    for (const auto& c : children_) b.add(c->localTransform().map(c->localBounds()));
    return b;
}

bool Group::hitLocal(Point local) const {
    for (const auto& c : children_) {
        if (!c->isVisible) continue;
        // The inverse takes the point from the group's coordinates into the child's, where nested
        // groups repeat the same step.
        Point p = c->localTransform().inverse().apply(local);
        if (c->hitLocal(p)) return true;
    }
    return false;
}

// Points are kept relative to the first: from 10, 20 to 40, 60 gives x, y = 10, 20 and points 0, 0
// and 30, 40.
Line::Line(Point from, Point to) : DisplayObject(ObjectKind::Line), origin_(from) {
    x = from.x;
    y = from.y;
    points_.push_back({0, 0});
    points_.push_back({to.x - from.x, to.y - from.y});
    strokeWidth = 1;
}

Bounds Line::localBounds() const {
    Bounds b;
    for (const auto& p : points_) b.add(p);
    return b;
}

bool Line::hitLocal(Point q) const {
    // Half the stroke, but at least 2 units, so a thin line can still be hit: width 1 gives 2,
    // width 10 gives 5.
    double tolerance = std::max(strokeWidth / 2, 2.0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        Point a = points_[i - 1], b = points_[i];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len2 = dx * dx + dy * dy;
        // t is the nearest place along the segment, clamped to its ends. For 0, 0 to 30, 40 and q
        // = 16, 20 it is 1280 / 2500 = 0.512, and q lies 0.8 away. A segment of zero length uses
        // its start, which avoids a division by zero.
        double t = len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = a.x + t * dx - q.x, ey = a.y + t * dy - q.y;
        if (ex * ex + ey * ey <= tolerance * tolerance) return true;
    }
    return false;
}

Image::Image(std::string path, std::string file, int pixelScale, double w, double h)
    : DisplayObject(ObjectKind::Image), path_(std::move(path)), file_(std::move(file)),
      pixelScale_(pixelScale), w_(w), h_(h) {}

Text::Text(std::shared_ptr<FontBook> fonts, std::string text, std::string font, double size)
    : DisplayObject(ObjectKind::Text), fonts_(std::move(fonts)), text_(std::move(text)),
      font_(std::move(font)), size_(size) {}

void Text::changed() {
    measured_.reset();
    inks_.clear();
    renderCache().reset();
    // Must come last: it calls localBounds, which would return the old box if measured_ were still
    // set.
    refreshNamedReference();
}

void Text::setText(std::string text) {
    // Setting the same text again keeps the measurements and the renderer's cache.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setFont(std::string font) {
    font_ = std::move(font);
    changed();
}

void Text::setSize(double size) {
    size_ = size;
    changed();
}

// Measured on first use and kept until changed() drops it. The box is centred on the origin: 80 x
// 20 gives -40..40 by -10..10. Without a font book the width is 0 and the height is the font size.
Bounds Text::localBounds() const {
    if (!measured_) {
        TextSize s = fonts_ ? fonts_->measure(font_, size_, text_) : TextSize{0, size_};
        measured_ = Bounds::of(-s.width / 2, -s.height / 2, s.width / 2, s.height / 2);
    }
    return *measured_;
}

int Text::pixelSize(double pixelsPerPoint) const { return pixelSizeFor(size_, pixelsPerPoint); }

Bounds Text::inkBounds(int pixelSize) const {
    for (const auto& [size, ink] : inks_)
        if (size == pixelSize) return ink;
    // Alignment matters here but not to measure, which is why setAlign clears the inks and leaves
    // measured_ alone.
    const InkBox ink = fonts_ ? fonts_->ink(font_, size_, text_, align_, pixelSize) : InkBox{};
    const Bounds box = localBounds();
    // The ink is given from the box's top left corner, so the box's minimum is added: ink from 3
    // to 70 in a box starting at -40 becomes -37 to 30.
    const Bounds bounds =
        ink.empty ? Bounds{} : Bounds::of(box.xMin + ink.xMin, box.yMin + ink.yMin, box.xMin + ink.xMax, box.yMin + ink.yMax);
    // Blank results are stored as well, so a blank text is not measured again at this size.
    inks_.emplace_back(pixelSize, bounds);
    return bounds;
}

}  // namespace nz::platform::display
