// Touch, tap and scroll events as the display's objects and the screen-wide
// listeners receive them. Coordinates are content points.
#pragma once

#include <functional>
#include <memory>

namespace nz::platform::display {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

const char* toString(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0;
    double y = 0;
    double xStart = 0;  // where the touch began
    double yStart = 0;
    double time = 0;  // ms since start
    int id = 0;       // one id per finger
    std::shared_ptr<DisplayObject> target;  // the object it is delivered to; empty screen-wide
};

struct TapEvent {
    double x = 0;
    double y = 0;
    int numTaps = 1;
    double time = 0;
    std::shared_ptr<DisplayObject> target;
};

// A turn of the mouse wheel (or a swipe on a touchpad) with the pointer at
// x, y: how far it would drag what lies there, as a finger moving by dx, dy
// points would (dy > 0 moves it down, showing what lies above).
struct ScrollEvent {
    double x = 0;
    double y = 0;
    double dx = 0;
    double dy = 0;
    double time = 0;
    std::shared_ptr<DisplayObject> target;
};

// A listener returns true when it consumed the event.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;
using ScrollListener = std::function<bool(const ScrollEvent&)>;

}  // namespace nz::platform::display
