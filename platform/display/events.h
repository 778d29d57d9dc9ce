// Touch and tap events as the display's objects and the screen-wide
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

// A listener returns true when it consumed the event.
using TouchListener = std::function<bool(const TouchEvent&)>;
using TapListener = std::function<bool(const TapEvent&)>;

}  // namespace nz::platform::display
