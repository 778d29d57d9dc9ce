// The queue of touches, scrolls and way-back presses, delivered at the frame's
// input step: hit lists of the stage topmost first, captured touches, taps.
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace nz::platform::input {

using display::Group;
using display::Point;

namespace {

enum class Listens { Touch, Tap, Scroll };

bool listens(const DisplayObject& object, Listens kind) {
    switch (kind) {
        case Listens::Touch: return static_cast<bool>(object.touchListener());
        case Listens::Tap: return static_cast<bool>(object.tapListener());
        case Listens::Scroll: return static_cast<bool>(object.scrollListener());
    }
    return false;
}

// Post-order, topmost first: a group comes after the children it holds.
void collect(const std::shared_ptr<DisplayObject>& object, const display::Affine& parentToContent, Point p,
             Listens kind, std::vector<std::shared_ptr<DisplayObject>>& out, bool& hitAny) {
    hitAny = false;
    // Returning here leaves out the whole subtree: children of a hidden or removed group are not
    // looked at.
    if (object->isRemoved() || !object->isVisible) return;
    // A fully transparent object is passed over too, with its children, unless it is marked
    // hit-testable.
    if (object->alpha <= 0 && !object->isHitTestable) return;
    display::Affine m = parentToContent * object->localTransform();
    if (object->kind() == display::ObjectKind::Group) {
        const auto& children = static_cast<const Group&>(*object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            bool childHit = false;
            collect(*it, m, p, kind, out, childHit);
            // A group has no area of its own; it is hit where a child is, whether or not that
            // child listens. So a group with a tap listener around a plain picture is listed when
            // the picture is hit.
            hitAny = hitAny || childHit;
        }
    } else {
        // The inverse of the full transform takes the content point into the object's own
        // coordinates, so rotation and scale of the parents count.
        hitAny = object->hitLocal(m.inverse().apply(p));
    }
    if (hitAny && listens(*object, kind)) out.push_back(object);
}

// Objects under p that listen for `kind`, topmost first; the stage itself is left out.
std::vector<std::shared_ptr<DisplayObject>> hitsOf(const std::shared_ptr<Group>& stage, Point p, Listens kind) {
    std::vector<std::shared_ptr<DisplayObject>> out;
    bool hit = false;
    collect(stage, display::Affine{}, p, kind, out, hit);
    std::erase_if(out, [&stage](const auto& o) { return o.get() == stage.get(); });
    return out;
}

// Every object marked as a way back, topmost first, shown or not.
void collectWayBacks(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
    // Visibility is not looked at here; pressWayBack finds it out through the hit list.
    if (object->isRemoved()) return;
    if (object->kind() == display::ObjectKind::Group) {
        const auto& children = static_cast<const Group&>(*object).children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) collectWayBacks(*it, out);
    }
    if (object->isWayBack) out.push_back(object);
}

// Offers an event to screen-wide listeners in order until one takes it; ones
// added meanwhile wait for the next event, cancelled ones are dropped.
template <class Listeners, class Event>
void offer(Listeners& listeners, const Event& event) {
    // The count is fixed before the first call, so listeners added meanwhile wait. The second
    // bound in the loop covers a list that shrank because a listener caused a nested offer, which
    // erases cancelled entries.
    std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
        if (!*listeners[i].alive) continue;
        // Called through a copy: a listener that adds another may make the vector reallocate while
        // it runs.
        auto fn = listeners[i].fn;
        if (fn(event)) break;
    }
    std::erase_if(listeners, [](const auto& l) { return !*l.alive; });
}

}  // namespace

void Input::queueTouch(TouchPhase phase, double x, double y, int id) {
    queue_.push_back({Queued::Kind::Touch, phase, x, y, id});
}

void Input::queueScroll(double x, double y, double dx, double dy) {
    // A scroll has no phase or touch id; Moved and 0 only fill the fields and are not read for
    // this kind.
    queue_.push_back({Queued::Kind::Scroll, TouchPhase::Moved, x, y, 0, dx, dy});
}

void Input::queueWayBack() { queue_.push_back({Queued::Kind::WayBack, TouchPhase::Began, 0, 0, kWayBackTouch}); }

void Input::deliver(double time) {
    while (!queue_.empty()) {
        // Copied and popped before dispatch, so a listener may queue more events. Those are
        // delivered in this same call, as the loop runs until the queue is empty.
        Queued q = queue_.front();
        queue_.pop_front();
        switch (q.kind) {
            case Queued::Kind::Touch: dispatch(q.phase, q.x, q.y, q.id, time); break;
            case Queued::Kind::Scroll: dispatchScroll(q.x, q.y, q.dx, q.dy, time); break;
            case Queued::Kind::WayBack: pressWayBack(time); break;
        }
    }
}

std::vector<std::shared_ptr<DisplayObject>> Input::hitList(double x, double y, bool taps) const {
    return hitsOf(stage_, Point{x, y}, taps ? Listens::Tap : Listens::Touch);
}

bool Input::dispatchScroll(double x, double y, double dx, double dy, double time) {
    display::ScrollEvent event{x, y, dx, dy, time, nullptr};
    for (auto& object : hitsOf(stage_, Point{x, y}, Listens::Scroll)) {
        if (object->isRemoved()) continue;  // removed by an earlier listener
        auto listener = object->scrollListener();
        // An earlier listener may also have cleared this one since the list was made.
        if (!listener) continue;
        event.target = object;
        if (listener(event)) return true;
    }
    return false;
}

bool Input::pressWayBack(double time) {
    std::vector<std::shared_ptr<DisplayObject>> marked;
    collectWayBacks(stage_, marked);
    for (const auto& object : marked) {
        const display::Bounds b = object->contentBounds();
        if (b.empty()) continue;
        const Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        const auto hits = hitList(centre.x, centre.y, false);
        // The object must itself be first in the touch hit list, so it needs a touch listener. A
        // child of its own that listens comes before it and makes this test fail as well.
        if (hits.empty() || hits.front() != object) continue;  // hidden, or something lies over it
        // Began and Ended at one point also make a tap, so touch listeners and tap listeners both
        // hear the press. The result is true even if no listener answered true.
        dispatch(TouchPhase::Began, centre.x, centre.y, kWayBackTouch, time);
        dispatch(TouchPhase::Ended, centre.x, centre.y, kWayBackTouch, time);
        return true;
    }
    return false;
}

// The pointer goes into active_ and holds only until that vector next changes.
Input::Active* Input::active(int id) {
    for (auto& a : active_)
        if (a.id == id) return &a;
    return nullptr;
}

void Input::dispatch(TouchPhase phase, double x, double y, int id, double time) {
    if (phase == TouchPhase::Began) {
        // A repeated Began for an id starts the touch afresh, with a new start point and no tap
        // ruled out.
        std::erase_if(active_, [id](const Active& a) { return a.id == id; });
        active_.push_back({id, x, y, time, x, y, false});
    }
    Active* a = active(id);
    if (a == nullptr) return;  // a later phase of a touch we never saw begin
    // The mark sticks: a finger that strays 12 points and comes back gives no tap. The limit
    // itself still passes, so an offset of 6, 8 (distance 10) counts as a tap.
    if (std::hypot(x - a->xStart, y - a->yStart) > kTapSlop) a->moved = true;
    a->x = x;
    a->y = y;
    TouchEvent event{phase, x, y, a->xStart, a->yStart, time, id, nullptr};
    // Worked out, like the event, before the entry is erased below, since a points into it.
    bool tapCandidate = phase == TouchPhase::Ended && !a->moved;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        std::erase_if(active_, [id](const Active& t) { return t.id == id; });

    bool consumed = false;
    // Asked anew at each phase, so a listener that calls setFocus on Began gets the later phases.
    // Ended does not release the capture; it lasts until setFocus changes it or the object goes.
    if (auto focused = focus(id)) {
        event.target = focused;
        if (auto listener = focused->touchListener()) consumed = listener(event);
        consumed = true;  // a captured touch belongs to its object
    } else {
        for (auto& object : hitList(x, y, false)) {
            if (object->isRemoved()) continue;  // removed by an earlier listener
            auto listener = object->touchListener();
            if (!listener) continue;
            event.target = object;
            if (listener(event)) {
                consumed = true;
                break;
            }
        }
    }
    if (!consumed) {
        event.target = nullptr;
        offer(touchListeners_, event);
    }
    // The tap follows the Ended phase whether or not a touch listener took that, so an object may
    // get both.
    if (tapCandidate) deliverTap(x, y, time);
}

void Input::deliverTap(double x, double y, double time) {
    TapEvent event{x, y, 1, time, nullptr};
    // The hit list is made anew, because the Ended listeners may have changed the scene.
    for (auto& object : hitList(x, y, true)) {
        if (object->isRemoved()) continue;
        auto listener = object->tapListener();
        if (!listener) continue;
        event.target = object;
        if (listener(event)) return;
    }
    event.target = nullptr;
    offer(tapListeners_, event);
}

time::Handle Input::addTouchListener(display::TouchListener listener) {
    // The flag is shared with the returned handle; offer() skips the entry once it is false and
    // erases it afterwards.
    auto alive = std::make_shared<bool>(true);
    touchListeners_.push_back({alive, std::move(listener)});
    return time::Handle(alive);
}

time::Handle Input::addTapListener(display::TapListener listener) {
    auto alive = std::make_shared<bool>(true);
    tapListeners_.push_back({alive, std::move(listener)});
    return time::Handle(alive);
}

// One capture per touch id, the newest winning. Only a weak reference is kept, so a capture does
// not keep its object alive.
void Input::setFocus(const std::shared_ptr<DisplayObject>& object, int id) {
    std::erase_if(focus_, [id](const auto& f) { return f.first == id; });
    if (object) focus_.emplace_back(id, object);
}

std::shared_ptr<DisplayObject> Input::focus(int id) const {
    for (const auto& [fid, weak] : focus_) {
        if (fid != id) continue;
        auto object = weak.lock();
        // A removed object counts as no capture, and the touch goes by the hit list again.
        if (object && !object->isRemoved()) return object;
    }
    return nullptr;
}

void Input::cancelAll(double time) {
    // Works on a copy, since dispatch erases from active_ as it goes. Each touch is cancelled at
    // its last seen place, and Cancelled never makes a tap.
    auto touches = active_;
    for (const auto& a : touches) dispatch(TouchPhase::Cancelled, a.x, a.y, a.id, time);
}

}  // namespace nz::platform::input

