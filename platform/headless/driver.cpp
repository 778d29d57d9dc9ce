/*
 * Turns touches and waits into calls of the runtime's frame(), with each touch phase queued and
 * then followed by one frame. Once the runtime has been asked to quit, no further frames are
 * played.
 */
#include "platform/headless/driver.h"
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace nz::platform::headless {

using display::TouchPhase;

void Driver::step(int frames) {
    for (int i = 0; i < frames && !runtime_.quitRequested(); ++i) runtime_.frame();
}

void Driver::runFor(double ms) {
    // The loop's small tolerance keeps a rounding error in the summed frame times from costing an
    // extra frame.
    double target = runtime_.time().now() + ms;
    while (runtime_.time().now() + 1e-9 < target && !runtime_.quitRequested()) runtime_.frame();
}

void Driver::touch(TouchPhase phase, double x, double y) {
    runtime_.input().queueTouch(phase, x, y, 0);
    step(1);
}

void Driver::tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
}

void Driver::drag(double x1, double y1, double x2, double y2, double ms) {
    touch(TouchPhase::Began, x1, y1);
    // NaN and anything past the longest drag are clamped before the cast.
    const double span = std::clamp(std::isnan(ms) ? 0.0 : ms, 0.0, double{kMaxDragMs});
    // Rounds up, and gives even a drag of 0 ms one move.
    const int frames = std::max(1, static_cast<int>(std::ceil(span / Runtime::kFrameMs)));
    for (int i = 1; i <= frames && !runtime_.quitRequested(); ++i) {
        // Over 4 frames `u` is 0.25, 0.5, 0.75 and 1, so the last move already reaches the end
        // point.
        double u = static_cast<double>(i) / frames;
        touch(TouchPhase::Moved, x1 + (x2 - x1) * u, y1 + (y2 - y1) * u);
    }
    touch(TouchPhase::Ended, x2, y2);
}

}  // namespace nz::platform::headless
