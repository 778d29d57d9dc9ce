// The side scroll view on the display, touch input and the frame clock: the
// drag, the coast and its slowing, the glide back to a limit and the scroll bar.
#include "controls/side_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

namespace nz::controls {

using platform::display::DisplayObject;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;

namespace {

constexpr double kFriction = 0.953;    // velocity_ kept per coasting frame
constexpr double kStopSpeed = 0.01;    // points per ms
constexpr double kGlideMs = 400;
constexpr double kFadeInMs = 200;
constexpr double kFadeOutMs = 400;
constexpr double kBarThickness = 5;
constexpr double kBarInset = 7;        // from the viewable edge to the bar's near edge
constexpr double kBarMargin = 5;       // kept free at both ends of the room
constexpr double kWheelRestMs = 100;   // a wheel still this long has let go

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
    : vertical_(options.vertical), top_(options.top), bottom_(options.bottom), left_(options.left),
      right_(options.right), runtime_(runtime), extents_(std::move(extents)) {
    name = "sideScrollView";
}

double SideScrollView::farLimit() const {
    return vertical_ ? extents_->contentHeight - height() - bottom_ : extents_->contentWidth - width() - right_;
}

// The content stops where it is: no glide, no coast.
void SideScrollView::hold() {
    velocity_ = 0;
    tween_.cancel();
    isScrolling_ = false;
    fadeBar(1, kFadeInMs);
}

// Past a limit the content follows at half the distance.
void SideScrollView::dragBy(double delta) {
    const double pos = position();
    const bool beyond = pos > nearLimit() || pos < farLimit();
    setPosition(pos + (beyond ? delta / 2 : delta));
    moveScrollBar();
}

void SideScrollView::letGo(double timeMs) {
    lastTime_ = timeMs;
    isScrolling_ = true;
    isTracking_ = true;
}

bool SideScrollView::touch(const TouchEvent& e) {
    const double finger = vertical_ ? e.y : e.x;
    if (e.phase == TouchPhase::Began) {
        prevPos_ = finger;
        delta_ = 0;
        wheelTime_.reset();
        hold();
        // Measured from this frame and place: from 0 the first velocity would be
        // the position over the time since start, and a bare tap would coast.
        prevTime_ = e.time;
        prevValue_ = position();
        isTracking_ = true;
        runtime_.input().setFocus(shared_from_this(), e.id);
        isFocus_ = true;
        return true;
    }
    if (!isFocus_) return true;
    if (e.phase == TouchPhase::Moved) {
        delta_ = finger - prevPos_;
        prevPos_ = finger;
        dragBy(delta_);
    } else {
        letGo(e.time);
        runtime_.input().setFocus(nullptr, e.id);
        isFocus_ = false;
    }
    return true;
}

bool SideScrollView::scroll(const platform::display::ScrollEvent& e) {
    const double delta = vertical_ ? e.dy : e.dx;
    if (delta == 0) return false;  // across the axis: for whatever lies beneath
    if (isFocus_) return true;     // a finger holds the content
    if (!wheelTime_) hold();
    wheelTime_ = e.time;
    dragBy(delta);
    return true;
}

void SideScrollView::enterFrame(double timeMs) {
    if (wheelTime_ && timeMs - *wheelTime_ >= kWheelRestMs) {
        wheelTime_.reset();
        velocity_ = 0;
        letGo(timeMs);
    }
    if (isScrolling_ && !scrollDisabled_) {
        const double elapsed = timeMs - lastTime_;
        lastTime_ = timeMs;
        if (std::abs(velocity_) < kStopSpeed) {
            velocity_ = 0;
            isScrolling_ = false;
            fadeBar(0, kFadeOutMs);
        }
        velocity_ *= kFriction;
        setPosition(std::floor(position() + velocity_ * elapsed));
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
    if (isTracking_ && !scrollDisabled_) {
        const double elapsed = timeMs - prevTime_;
        prevTime_ = timeMs;
        // Two measurements at one time would divide by zero.
        if (elapsed > 0) velocity_ = (position() - prevValue_) / elapsed;
        prevValue_ = position();
    }
}

void SideScrollView::glideTo(double target) {
    velocity_ = 0;
    isScrolling_ = false;
    tween_.cancel();
    platform::time::TweenDef def{.time = kGlideMs, .easing = Easing::OutQuad};
    (vertical_ ? def.y : def.x) = target;
    tween_ = runtime_.time().to(shared_from_this(), def);
    fadeBar(0, kFadeOutMs);
}

void SideScrollView::fadeBar(double to, double ms) {
    if (!scrollBar_) return;
    barFade_.cancel();  // a fade in and a fade out never fight over the bar
    barFade_ = runtime_.time().to(scrollBar_, {.time = ms, .alpha = to});
}

double SideScrollView::barCentre() const {
    if (vertical_) return -y * yRatio_ + scrollBar_->height() / 2 + top_;
    return -x * xRatio_ + scrollBar_->width() / 2 + left_;
}

void SideScrollView::moveScrollBar() {
    if (!scrollBar_) return;
    double centre = barCentre();
    if (vertical_) {
        const double half = scrollBar_->height() / 2;
        centre = std::max(centre, top_ + kBarMargin + half);
        centre = std::min(centre, extents_->contentHeight - bottom_ - kBarMargin - half);
        scrollBar_->y = centre;
    } else {
        const double half = scrollBar_->width() / 2;
        centre = std::max(centre, left_ + kBarMargin + half);
        centre = std::min(centre, extents_->contentWidth - right_ - kBarMargin - half);
        scrollBar_->x = centre;
    }
}

void SideScrollView::addScrollBar(std::optional<int> r, std::optional<int> g, std::optional<int> b,
                                  std::optional<int> a) {
    removeScrollBar();
    const SideScrollExtents& ext = *extents_;
    const double viewHeight = height(), viewWidth = width();
    const double tall = barLength(ext.contentHeight - top_ - bottom_, viewHeight);
    const double wide = barLength(ext.contentWidth - left_ - right_, viewWidth);
    auto& display = runtime_.display();
    // On the stage, so that it stays in place while the content moves.
    auto bar = vertical_ ? display.newRoundedRect(ext.viewableWidth - kBarInset + kBarThickness / 2, tall / 2,
                                                 kBarThickness, tall, 2)
                        : display.newRoundedRect(wide / 2, ext.viewableHeight - kBarInset + kBarThickness / 2,
                                                 wide, kBarThickness, 2);
    bar->name = "scrollBar";
    bar->setFillColor(r.value_or(0), g.value_or(0), b.value_or(0), a.value_or(120));
    yRatio_ = viewHeight > 0 ? tall / viewHeight : 0;
    xRatio_ = viewWidth > 0 ? wide / viewWidth : 0;
    scrollBar_ = bar;
    (vertical_ ? bar->y : bar->x) = barCentre();
    fadeBar(0, kFadeOutMs);
}

void SideScrollView::removeScrollBar() {
    if (!scrollBar_) return;
    barFade_.cancel();
    scrollBar_->removeSelf();
    scrollBar_.reset();
}

void SideScrollView::cleanUp() {
    frameListener_.cancel();
    isScrolling_ = false;
    isTracking_ = false;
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
    view->setScrollListener([self](const platform::display::ScrollEvent& e) { return self->scroll(e); });
    std::weak_ptr<SideScrollView> weak = view;
    view->frameListener_ = runtime_.time().addFrameListener([weak](const platform::time::FrameEvent& frame) {
        if (auto v = weak.lock()) v->enterFrame(frame.time);
    });
    // Nothing of a removed view keeps running or stays on the stage.
    view->onRemove([](DisplayObject& object) { static_cast<SideScrollView&>(object).cleanUp(); });
    return view;
}

}  // namespace nz::controls
