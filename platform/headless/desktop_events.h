// The desktop's own events, put on SDL's queue as the desktop would put them,
// so a test plays a window run through the window's event path: the next
// frame's input step reads them. Points are content points.
#pragma once

#include <string>
#include <string_view>

#include "platform/display/geometry.h"
#include "platform/runtime/runtime.h"

namespace nz::platform::headless {

// The window's pixel over a content point (an X11 window's pixels are its output's).
display::Point windowPoint(Runtime& runtime, display::Point content);
// Turns the wheel by `notches` away from the player (negative: towards), the pointer at `content`.
void pushWheel(Runtime& runtime, display::Point content, double notches);
// Presses and releases a key, by SDL's name for it ("Escape", "F11").
void pushKey(std::string_view name);
// What the X server holds of the run's window property `name` ("WM_NORMAL_HINTS"),
// as xprop prints it; empty when it cannot be read.
std::string windowProperty(std::string_view title, std::string_view name);

}  // namespace nz::platform::headless
