/*
 * Counts frames on the frame clock and rewrites the label once at least 500 ms have gathered, then
 * starts the next count from that frame.
 */
#include "platform/widgets/frame_rate_meter.h"

#include <cmath>
#include <cstdio>

namespace nz::platform::widgets {

FrameRateMeter::FrameRateMeter(display::Display& display, time::Time& time) {
    group_ = display.newGroup();
    group_->name = "performance";
    auto back = display.newRoundedRect(40, 9, 80, 18, 4, group_.get());
    back->setFillColor(0, 0, 0, 160);
    label_ = display.newText("-- fps", 40, 9, "Helvetica", 12, group_.get());
    label_->setFillColor(255, 255, 255);
    listener_ = time.addFrameListener([this](const time::FrameEvent& e) {
        if (windowStart_ < 0) windowStart_ = e.time;
        ++frames_;
        double span = e.time - windowStart_;
        if (span < 500) return;
        // 30 frames in 500 ms give 60. The return above also keeps the first frame's zero span out
        // of the division.
        fps_ = frames_ * 1000.0 / span;
        char text[32];
        std::snprintf(text, sizeof text, "%.0f fps", fps_);
        label_->setText(text);
        frames_ = 0;
        windowStart_ = e.time;
    });
}

FrameRateMeter::~FrameRateMeter() {
    // The listener captures this, so it is cancelled first.
    listener_.cancel();
    group_->removeSelf();
}

}  // namespace nz::platform::widgets
