// Touch dispatch. A touch goes to the topmost visible object under the finger
// that has a listener, then on down until one answers true; screen-wide
// listeners get what nobody took. A captured touch (setFocus) goes to its
// object only, wherever the finger is. A short touch that ended near where it
// began is also a tap, dispatched the same way to tap listeners. A wheel's
// scroll goes the same way to scroll listeners, and nowhere else. The way back
// (the Escape key) presses the on-screen way back, as a finger would.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/events.h"
#include "platform/time/time.h"

namespace nz::platform::input {

using display::DisplayObject;
using display::TapEvent;
using display::TouchEvent;
using display::TouchPhase;

class Input {
public:
    // How far (points) a touch may move and still count as a tap.
    static constexpr double kTapSlop = 10;

    explicit Input(std::shared_ptr<display::Group> stage) : stage_(std::move(stage)) {}

    // The touch id of the way back's press, apart from every finger's.
    static constexpr int kWayBackTouch = -1;

    // Queued now, delivered at the frame's input step, in order.
    void queueTouch(TouchPhase phase, double x, double y, int id = 0);
    // A scroll of dx, dy points with the pointer at x, y.
    void queueScroll(double x, double y, double dx, double dy);
    // The player asks for the way back (Escape).
    void queueWayBack();
    bool hasQueued() const { return !queue_.empty(); }

    // Delivers everything queued; `time` is the frame's ms.
    void deliver(double time);
    // Delivers one event at once (used by the frame step and tests).
    void dispatch(TouchPhase phase, double x, double y, int id, double time);
    // To the topmost scroll listener under x, y, then on down until one
    // answers true; false when none did.
    bool dispatchScroll(double x, double y, double dx, double dy, double time);
    // Presses and releases, at its centre, the topmost object marked as the
    // way back that a finger there would press: shown, and with nothing that
    // takes touches over it. False when there is none.
    bool pressWayBack(double time);

    // Screen-wide listeners, in the order added.
    time::Handle addTouchListener(display::TouchListener listener);
    time::Handle addTapListener(display::TapListener listener);

    // Later phases of touch `id` go to `object` only; nullptr releases.
    void setFocus(const std::shared_ptr<DisplayObject>& object, int id = 0);
    std::shared_ptr<DisplayObject> focus(int id = 0) const;

    // Objects under a content point that could take a touch, topmost first.
    std::vector<std::shared_ptr<DisplayObject>> hitList(double x, double y, bool taps) const;

    // Cancels every touch in progress (an alert, the app's suspend).
    void cancelAll(double time);

private:
    struct Queued {
        enum class Kind { Touch, Scroll, WayBack } kind;
        TouchPhase phase;
        double x, y;
        int id;
        double dx = 0, dy = 0;
    };
    struct Active {
        int id;
        double xStart, yStart, startTime;
        double x, y;  // last seen
        bool moved;
    };
    template <class L>
    struct ScreenListener {
        std::shared_ptr<bool> alive;
        L fn;
    };

    Active* active(int id);
    void deliverTap(double x, double y, double time);

    std::shared_ptr<display::Group> stage_;
    std::deque<Queued> queue_;
    std::vector<Active> active_;
    std::vector<std::pair<int, std::weak_ptr<DisplayObject>>> focus_;
    std::vector<ScreenListener<display::TouchListener>> touchListeners_;
    std::vector<ScreenListener<display::TapListener>> tapListeners_;
};

}  // namespace nz::platform::input
