// The frame-rate meter: a small display group showing frames a second,
// updated twice a second from the frame clock.
#pragma once

#include <memory>

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::platform::widgets {

class FrameRateMeter {
public:
    FrameRateMeter(display::Display& display, time::Time& time);
    ~FrameRateMeter();
    FrameRateMeter(const FrameRateMeter&) = delete;
    FrameRateMeter& operator=(const FrameRateMeter&) = delete;

    const std::shared_ptr<display::Group>& group() const { return group_; }
    double framesPerSecond() const { return fps_; }

private:
    std::shared_ptr<display::Group> group_;
    std::shared_ptr<display::Text> label_;
    time::Handle listener_;
    double fps_ = 0;
    double windowStart_ = -1;
    int frames_ = 0;
};

}  // namespace nz::platform::widgets
