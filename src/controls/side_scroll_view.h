// The side scroll view: a group whose content the player drags along one axis,
// that coasts on and slows after the finger lifts, follows at half speed past
// its limits and glides back to them, with a thin scroll bar that fades in and out.
// A mouse wheel over it drags it as a finger would, without the finger's press.
#pragma once

#include <memory>
#include <optional>

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::platform {
class Runtime;
}

namespace nz::controls {

// Shared by every view of one module: a view made with `width` or `height`
// changes them for all, those made earlier included. Points.
struct SideScrollExtents {
    double contentWidth = 320, contentHeight = 480;
    double viewableWidth = 320, viewableHeight = 480;  // the part of the content the device shows
};

struct SideScrollOptions {
    bool vertical = true;
    double top = 0, bottom = 0, left = 0, right = 0;  // near limits, and margins kept free at the far end
    std::optional<double> width, height;              // set the content and viewable extents
};

class SideScrollView : public platform::display::Group {
public:
    struct Token {};
    SideScrollView(Token, platform::Runtime& runtime, std::shared_ptr<SideScrollExtents> extents,
                   const SideScrollOptions& options);

    bool vertical() const { return vertical_; }
    bool isTracking() const { return isTracking_; }    // velocity is being measured
    bool isScrolling() const { return isScrolling_; }  // coasting
    bool isFocus() const { return isFocus_; }          // holds the touch focus
    double velocity() const { return velocity_; }      // points per ms
    // On the stage, outside the view; empty without a bar.
    const std::shared_ptr<platform::display::RoundedRect>& scrollBar() const { return scrollBar_; }
    // Bar movement per point of content movement.
    double xRatio() const { return xRatio_; }
    double yRatio() const { return yRatio_; }
    // The owner's switch: no coasting, no measuring; dragging still moves.
    void setScrollDisabled(bool disabled) { scrollDisabled_ = disabled; }

    // The view's y (vertical) or x (horizontal).
    double position() const { return vertical_ ? y : x; }
    void setPosition(double value) { (vertical_ ? y : x) = value; }
    // The near limit N and the far limit F of the position.
    double nearLimit() const { return vertical_ ? top_ : left_; }
    double farLimit() const;

    // Touch, scroll and frame handlers, as registered; public for the owner's own delivery.
    bool touch(const platform::display::TouchEvent& e);
    // Moves the content as a finger dragging it by the event's distance would;
    // once the wheel has rested a moment the content settles as after a finger
    // lifted without speed, so nothing coasts.
    bool scroll(const platform::display::ScrollEvent& e);
    void enterFrame(double timeMs);

    // Brings the bar to the view's position.
    void moveScrollBar();
    // A bar in r, g, b (0 each when left out) and alpha a (120 when left out), 0..255.
    void addScrollBar(std::optional<int> r = {}, std::optional<int> g = {}, std::optional<int> b = {},
                      std::optional<int> a = {});
    void removeScrollBar();
    // Ends the per-frame work for good and removes the bar; the view itself goes
    // when its owner removes it.
    void cleanUp();

    const SideScrollExtents& extents() const { return *extents_; }

private:
    friend class SideScrollViewModule;
    void hold();
    void dragBy(double delta);
    void letGo(double timeMs);
    void glideTo(double target);
    void fadeBar(double to, double ms);
    double barCentre() const;

    bool vertical_ = true;
    double top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;
    bool isTracking_ = false;
    bool isScrolling_ = false;
    bool isFocus_ = false;
    double prevPos_ = 0;  // the finger along the axis at the previous touch event
    double delta_ = 0;
    double velocity_ = 0;
    double prevTime_ = 0, prevValue_ = 0;
    double lastTime_ = 0;            // ms of the previous coasting frame
    std::optional<double> wheelTime_;  // ms of the last scroll while the wheel turns
    platform::time::Handle tween_;   // the glide back to a limit
    std::shared_ptr<platform::display::RoundedRect> scrollBar_;
    double xRatio_ = 0, yRatio_ = 0;
    bool scrollDisabled_ = false;
    platform::Runtime& runtime_;
    std::shared_ptr<SideScrollExtents> extents_;
    platform::time::Handle frameListener_;
    platform::time::Handle barFade_;
};

// The module `sideScrollView`: holds the extents its views share.
class SideScrollViewModule {
public:
    // Extents from the display; `runtime` must outlive the module and its views.
    explicit SideScrollViewModule(platform::Runtime& runtime);
    SideScrollViewModule(platform::Runtime& runtime, SideScrollExtents extents);

    // A view on top of the stage, its y at `top`, its handlers registered.
    std::shared_ptr<SideScrollView> create(const SideScrollOptions& options = {});
    const SideScrollExtents& extents() const { return *extents_; }

private:
    platform::Runtime& runtime_;
    std::shared_ptr<SideScrollExtents> extents_;
};

}  // namespace nz::controls
