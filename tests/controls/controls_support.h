// Small helpers shared by the controls' tests: a harness with the default
// settings, points around a wheel centre, and a catcher for the touches that
// reach the objects beneath a control.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "platform/display/display.h"
#include "platform/headless/harness.h"

namespace nz::controls_test {

namespace display = platform::display;
using display::TouchPhase;

// The point at `angle` degrees clockwise from 9 o'clock, `radius` from the centre.
inline display::Point around(display::Point centre, double angle, double radius) {
    const double r = angle * std::numbers::pi / 180;
    return {centre.x - std::cos(r) * radius, centre.y - std::sin(r) * radius};
}

struct ControlStage {
    platform::headless::Harness h;
    foundation::Settings settings;
    std::vector<std::string> below;  // phases that reached the catcher under the control
    std::shared_ptr<display::Rect> under;

    ControlStage() {
        under = h.runtime().display().newRect(160, 240, 320, 480);
        under->alpha = 0.01;  // present for touches, all but invisible
        under->setTouchListener([this](const display::TouchEvent& e) {
            below.emplace_back(display::toString(e.phase));
            return true;
        });
    }
    platform::Runtime& runtime() { return h.runtime(); }
    display::Display& screen() { return h.runtime().display(); }
    void touch(TouchPhase phase, display::Point p) { h.touch(phase, p.x, p.y); }
};

}  // namespace nz::controls_test
