// The side scroll view: a group whose content the player drags along one axis,
// that coasts on and slows after the finger lifts, follows at half speed past
// its limits and glides back to them, with a thin scroll bar that fades in and out.
#pragma once

#include <memory>
#include <optional>

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::platform {
class Runtime;
}

namespace nz::foundation {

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

    bool vertical = true;
    double top = 0, bottom = 0, left = 0, right = 0;
    bool isTracking = false;   // velocity is being measured
    bool isScrolling = false;  // coasting
    bool isFocus = false;      // holds the touch focus
    double prevPos = 0;        // the finger along the axis at the previous touch event
    double delta = 0;
    double velocity = 0;  // points per ms
    double prevTime = 0, prevValue = 0;
    double lastTime = 0;                   // ms of the previous coasting frame
    platform::time::Handle tween;          // the glide back to a limit
    std::shared_ptr<platform::display::RoundedRect> scrollBar;  // on the stage, outside the view
    double xRatio = 0, yRatio = 0;         // bar movement per point of content movement
    bool scrollDisabled = false;           // the owner's: no coasting, no measuring; dragging still moves

    // The view's y (vertical) or x (horizontal).
    double position() const { return vertical ? y : x; }
    void setPosition(double value) { (vertical ? y : x) = value; }
    // The near limit N and the far limit F of the position.
    double nearLimit() const { return vertical ? top : left; }
    double farLimit() const;

    // Touch and frame handlers, as registered; public for the owner's own delivery.
    bool touch(const platform::display::TouchEvent& e);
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
    void glideTo(double target);
    void fadeBar(double to, double ms);
    double barCentre() const;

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

}  // namespace nz::foundation
