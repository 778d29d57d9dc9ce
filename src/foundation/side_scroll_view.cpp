// The side scroll view on the display, touch input and the frame clock: the
// drag, the coast and its slowing, the glide back to a limit and the scroll bar.
#include "foundation/side_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/runtime.h"

namespace nz::foundation {

using platform::display::DisplayObject;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

constexpr double kFriction = 0.953;    // velocity kept per coasting frame
constexpr double kStopSpeed = 0.01;    // points per ms
constexpr double kGlideMs = 400;
constexpr double kFadeInMs = 200;
constexpr double kFadeOutMs = 400;
constexpr double kBarThickness = 5;
constexpr double kBarInset = 7;        // from the viewable edge to the bar's near edge
constexpr double kBarMargin = 5;       // kept free at both ends of the room

// The bar's length for a room and a content of these lengths: the far end of
// the bar reaches the far end of the room when the content is at its far limit.
// Content no longer than half its room has no such length; its bar fills the
// room between the two margins.
double barLength(double room, double content) {
    if (room <= 0) return 0;
    const double divisor = 2 * content - room;
    if (divisor <= 0) return std::max(room - 2 * kBarMargin, 0.0);
    return room * content / divisor;
}

}  // namespace

SideScrollView::SideScrollView(Token, platform::Runtime& runtime, std::shared_ptr<SideScrollExtents> extents,
                               const SideScrollOptions& options)
    : vertical(options.vertical), top(options.top), bottom(options.bottom), left(options.left),
      right(options.right), runtime_(runtime), extents_(std::move(extents)) {
    name = "sideScrollView";
}

double SideScrollView::farLimit() const {
    return vertical ? extents_->contentHeight - height() - bottom : extents_->contentWidth - width() - right;
}

bool SideScrollView::touch(const TouchEvent& e) {
    const double finger = vertical ? e.y : e.x;
    if (e.phase == TouchPhase::Began) {
        prevPos = finger;
        delta = 0;
        velocity = 0;
        tween.cancel();
        isScrolling = false;
        // Measured from this frame and place: from 0 the first velocity would be
        // the position over the time since start, and a bare tap would coast.
        prevTime = e.time;
        prevValue = position();
        fadeBar(1, kFadeInMs);
        isTracking = true;
        runtime_.input().setFocus(shared_from_this(), e.id);
        isFocus = true;
        return true;
    }
    if (!isFocus) return true;
    if (e.phase == TouchPhase::Moved) {
        delta = finger - prevPos;
        prevPos = finger;
        const double pos = position();
        const bool beyond = pos > nearLimit() || pos < farLimit();
        setPosition(pos + (beyond ? delta / 2 : delta));
        moveScrollBar();
    } else {
        lastTime = e.time;
        isScrolling = true;
        isTracking = true;
        runtime_.input().setFocus(nullptr, e.id);
        isFocus = false;
    }
    return true;
}

void SideScrollView::enterFrame(double timeMs) {
    if (isScrolling && !scrollDisabled) {
        const double elapsed = timeMs - lastTime;
        lastTime = timeMs;
        if (std::abs(velocity) < kStopSpeed) {
            velocity = 0;
            isScrolling = false;
            fadeBar(0, kFadeOutMs);
        }
        velocity *= kFriction;
        setPosition(std::floor(position() + velocity * elapsed));
        const double nearEnd = nearLimit(), farEnd = farLimit();
        const double pos = position();
        if (pos > nearEnd) {
            glideTo(nearEnd);
        } else if (pos < farEnd && farEnd < 0) {
            glideTo(farEnd);
        } else if (pos < farEnd) {
            glideTo(nearEnd);  // content that fits goes back to the near limit
        }
        moveScrollBar();
        return;
    }
    if (isTracking && !scrollDisabled) {
        const double elapsed = timeMs - prevTime;
        prevTime = timeMs;
        // Two measurements at one time would divide by zero.
        if (elapsed > 0) velocity = (position() - prevValue) / elapsed;
        prevValue = position();
    }
}

void SideScrollView::glideTo(double target) {
    velocity = 0;
    isScrolling = false;
    tween.cancel();
    platform::time::TweenDef def{.time = kGlideMs, .easing = Easing::OutQuad};
    (vertical ? def.y : def.x) = target;
    tween = runtime_.time().to(shared_from_this(), def);
    fadeBar(0, kFadeOutMs);
}

void SideScrollView::fadeBar(double to, double ms) {
    if (!scrollBar) return;
    barFade_.cancel();  // a fade in and a fade out never fight over the bar
    barFade_ = runtime_.time().to(scrollBar, {.time = ms, .alpha = to});
}

double SideScrollView::barCentre() const {
    if (vertical) return -y * yRatio + scrollBar->height() / 2 + top;
    return -x * xRatio + scrollBar->width() / 2 + left;
}

void SideScrollView::moveScrollBar() {
    if (!scrollBar) return;
    double centre = barCentre();
    if (vertical) {
        const double half = scrollBar->height() / 2;
        centre = std::max(centre, top + kBarMargin + half);
        centre = std::min(centre, extents_->contentHeight - bottom - kBarMargin - half);
        scrollBar->y = centre;
    } else {
        const double half = scrollBar->width() / 2;
        centre = std::max(centre, left + kBarMargin + half);
        centre = std::min(centre, extents_->contentWidth - right - kBarMargin - half);
        scrollBar->x = centre;
    }
}

void SideScrollView::addScrollBar(std::optional<int> r, std::optional<int> g, std::optional<int> b,
                                  std::optional<int> a) {
    removeScrollBar();
    const SideScrollExtents& ext = *extents_;
    const double viewHeight = height(), viewWidth = width();
    const double tall = barLength(ext.contentHeight - top - bottom, viewHeight);
    const double wide = barLength(ext.contentWidth - left - right, viewWidth);
    auto& display = runtime_.display();
    // On the stage, so that it stays in place while the content moves.
    auto bar = vertical ? display.newRoundedRect(ext.viewableWidth - kBarInset + kBarThickness / 2, tall / 2,
                                                 kBarThickness, tall, 2)
                        : display.newRoundedRect(wide / 2, ext.viewableHeight - kBarInset + kBarThickness / 2,
                                                 wide, kBarThickness, 2);
    bar->name = "scrollBar";
    bar->setFillColor(r.value_or(0), g.value_or(0), b.value_or(0), a.value_or(120));
    yRatio = viewHeight > 0 ? tall / viewHeight : 0;
    xRatio = viewWidth > 0 ? wide / viewWidth : 0;
    scrollBar = bar;
    (vertical ? bar->y : bar->x) = barCentre();
    fadeBar(0, kFadeOutMs);
}

void SideScrollView::removeScrollBar() {
    if (!scrollBar) return;
    barFade_.cancel();
    scrollBar->removeSelf();
    scrollBar.reset();
}

void SideScrollView::cleanUp() {
    frameListener_.cancel();
    isScrolling = false;
    isTracking = false;
    removeScrollBar();
}

SideScrollViewModule::SideScrollViewModule(platform::Runtime& runtime)
    : SideScrollViewModule(runtime, {runtime.display().contentWidth(), runtime.display().contentHeight(),
                                     runtime.display().contentWidth(), runtime.display().contentHeight()}) {}

SideScrollViewModule::SideScrollViewModule(platform::Runtime& runtime, SideScrollExtents extents)
    : runtime_(runtime), extents_(std::make_shared<SideScrollExtents>(extents)) {}

std::shared_ptr<SideScrollView> SideScrollViewModule::create(const SideScrollOptions& options) {
    if (options.width) extents_->contentWidth = extents_->viewableWidth = *options.width;
    if (options.height) extents_->contentHeight = extents_->viewableHeight = *options.height;
    auto view = std::make_shared<SideScrollView>(SideScrollView::Token{}, runtime_, extents_, options);
    runtime_.display().stage().insert(view);
    view->y = options.top;
    SideScrollView* self = view.get();  // the listener lives and dies with the view
    view->setTouchListener([self](const TouchEvent& e) { return self->touch(e); });
    std::weak_ptr<SideScrollView> weak = view;
    view->frameListener_ = runtime_.time().addFrameListener([weak](const platform::time::FrameEvent& frame) {
        if (auto v = weak.lock()) v->enterFrame(frame.time);
    });
    // Nothing of a removed view keeps running or stays on the stage.
    view->onRemove([](DisplayObject& object) { static_cast<SideScrollView&>(object).cleanUp(); });
    return view;
}

}  // namespace nz::foundation
