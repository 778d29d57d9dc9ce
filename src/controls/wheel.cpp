// The selection wheel: its build, the label and icon rings, the open, close,
// collapse and bring-back animations, and the touch handler on the ring group.
// [SECTION] geometry  [SECTION] building  [SECTION] labels and icons
// [SECTION] animations  [SECTION] touches
#include "controls/wheel.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "controls/retina_text.h"
#include "foundation/geometry.h"
#include "foundation/settings.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

namespace nz::controls {

using foundation::rotatePoint;
using platform::display::Group;
using platform::display::Image;
using platform::display::Point;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::time::Easing;
using platform::time::TweenDef;

namespace {

constexpr double kInnerRadius = 75;   // content points; the ring's scale does not change them
constexpr double kOuterRadius = 120;
// The ring group rests at this scale when open, below full size, while the inside group opens to
// 1.
constexpr double kOpenScale = 0.88;
constexpr double kOpenMs = 500;
// As long as the ring's closing (kOpenMs), so the labels are swapped when the ring has just shrunk
// away; a shorter time would show the swap.
constexpr double kRebuildMs = 500;
constexpr double kCollapseMs = 100;

// Whether a label reads as a number ("10", " 7", "1.5"), which draws it larger.
bool readsAsNumber(std::string_view text) {
    // std::from_chars skips no leading white space, so the text is trimmed by hand first; a text
    // of nothing but blanks is no number.
    auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string_view::npos) return false;
    auto last = text.find_last_not_of(" \t\n\r\f\v");
    text = text.substr(first, last - first + 1);
    // std::from_chars takes a minus sign but no plus sign, so "+5" is parsed as "5".
    if (text.front() == '+') text.remove_prefix(1);
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "3x" fails. The finite test is needed because from_chars
    // also accepts "inf" and "nan".
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(number);
}

}  // namespace

const char* toString(WheelEvent::Phase phase) { return phase == WheelEvent::Phase::Press ? "press" : "release"; }

// [SECTION] geometry

int wheelAngle(double dx, double dy) {
    // The angle grows from the left: (0, -1) gives 90, (1, 0) gives 180, (0, 1) gives 270. For
    // (-1, 0) the result is 0 or 360 depending on the sign of the zero, and the wrap below makes
    // both 360.
    const double raw = 180.0 - std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    // A hair below the whole degree, so that an angle of exactly 105 computed
    // from a point stays 105 rather than rounding up on floating-point noise.
    int angle = static_cast<int>(std::ceil(raw - 1e-9));
    // Keeps the result in 1..360, the range that the half-open sectors of getSlice are written
    // for.
    if (angle <= 0) angle += 360;
    return angle;
}

// Maps a distance and an angle from the centre to a slice number and the angle where that slice
// starts: 1..4 for the inner quarters, 11..22 for the ring, -1 outside it. It never gives 0;
// callers test the centre button themselves with centreRadius().
WheelSlice getSlice(double distance, int angle) {
    if (distance < kInnerRadius) {
        if (angle > 45 && angle <= 135) return {1, 45};
        if (angle > 135 && angle <= 225) return {2, 135};
        if (angle > 225 && angle <= 315) return {3, 225};
        // The quarter that crosses the wrap, 316..360 and 1..45, so it is what remains after the
        // other three.
        return {4, 315};
    }
    if (distance < kOuterRadius) {
        // Slice 11 takes (75, 105]; each next one the following 30 degrees.
        int k = static_cast<int>(std::ceil((angle - 105) / 30.0));
        // For angles 1..75 k is negative, and % keeps the sign in C++, hence the added 12. Angle
        // 60 gives ceil(-1.5) = -1, then 11: slice 22, starting at (75 + 330) % 360 = 45. Angle
        // 360 gives ceil(8.5) = 9: slice 20, starting at 345.
        k = ((k % 12) + 12) % 12;
        return {11 + k, (75 + 30 * k) % 360};
    }
    return {-1, 0};
}

// Only stores its references. The rest waits for build(), which calls shared_from_this() and so
// needs a shared_ptr to own the wheel already.
Wheel::Wheel(Token, platform::Runtime& runtime, const foundation::Settings& settings)
    : runtime_(runtime), settings_(settings) {
    name = "wheel";
}

// Meant for ring slices. With twelve values slice 11 reads index 12 % 12 = 0 and slice 22 reads 23
// % 12 = 11; a shorter list repeats round the ring. Without values there is no answer, which is
// not the same as an empty value.
std::optional<std::string> Wheel::valueOf(int slice) const {
    if (values_.empty()) return std::nullopt;
    return values_[static_cast<std::size_t>(slice + 1) % values_.size()];
}

// Uses the same index rule as valueOf(), so a slice's state and value stand at the same place in
// lists of equal length.
std::optional<int> Wheel::stateOf(int slice) const {
    if (states_.empty()) return std::nullopt;
    return states_[static_cast<std::size_t>(slice + 1) % states_.size()];
}

bool Wheel::canChoose(int slice) const {
    auto value = valueOf(slice);
    // A slice is barred by an empty value or by state 0. A missing value or state bars nothing: an
    // empty optional compares unequal to 0.
    return !(value && value->empty()) && stateOf(slice) != 0;
}

// Slots count from 1. Slot 1 turns back the -30 and lands at (0, -radius) from the centre, which
// is angle 90, the middle of slice 11. Slot 13 would fall on slot 1 again. With a width of 300 and
// a size of 40 the radius is 150 - 20 - 20 = 110.
Point Wheel::slotPoint(int slot) const {
    const double radius = outsideWidth_ / 2 - size_ / 2 - 20;
    Point p = rotatePoint(0, -radius, 0, 0, -30);
    p = rotatePoint(p.x, p.y, 0, 0, slot * 30.0);
    return {cx_ + p.x, cy_ + p.y};
}

// Read from the commit button's bounds on each call rather than kept. Without a button it is 0,
// and as no distance is below 0, the centre cannot be hit.
double Wheel::centreRadius() const { return commit_ ? commit_->contentBounds().height() / 2 : 0; }

// Tests the bounding box of the ring group, not a circle, so points in its corners count as inside
// though getSlice gives them -1.
bool Wheel::insideBox(Point p) const { return outsideGroup_->contentBounds().contains(p); }

// [SECTION] building

std::shared_ptr<Wheel> newWheel(platform::Runtime& runtime, const foundation::Settings& settings,
                                WheelOptions options) {
    auto wheel = std::make_shared<Wheel>(Wheel::Token{}, runtime, settings);
    // The wheel is owned and on the stage before build() runs, because build() makes weak pointers
    // to it for its timer, tween and touch listener.
    runtime.display().stage().insert(wheel);
    wheel->build(std::move(options));
    return wheel;
}

void Wheel::build(WheelOptions options) {
    auto& display = runtime_.display();
    cx_ = options.x.value_or(display.contentWidth() / 2);
    cy_ = options.y.value_or(display.contentHeight() / 2);
    outsideWidth_ = options.outsideDefaultWidth;
    size_ = options.size;
    font_ = options.font;
    textColor_ = options.textColor;
    outsideOverRotation_ = options.outsideOverRotation;
    insideOverRotation_ = options.insideOverRotation;
    toggle_ = options.toggle;
    innerCanPress_ = options.innerCanPress;

    auto centred = [this](const std::shared_ptr<Image>& image) {
        image->x = cx_;
        image->y = cy_;
        return image;
    };

    outsideGroup_ = display.newGroup();
    outsideGroup_->name = "wheel.outside";
    outsideDefault_ = centred(display.newImage(options.outsideDefaultSrc, options.outsideDefaultWidth,
                                               options.outsideDefaultHeight, outsideGroup_.get()));
    // The wheel centre is the pivot of every zoom and turn.
    outsideGroup_->setReference(cx_, cy_);
    // The pose the first opening starts from: half size and turned by -45, which openOutside()
    // brings to kOpenScale and 0.
    outsideGroup_->xScale = outsideGroup_->yScale = 0.5;
    outsideGroup_->rotation = -45;
    outsideGroup_->isVisible = false;

    if (options.outerValues) {
        // No labels exist yet, so this builds them at once instead of going through the close and
        // rebuild. Icons are set only along with values.
        setOuterValues(*options.outerValues);
        setOuterIcons(options.outerIcons);
    }
    if (!options.outsideOverSrc.empty()) {
        outsideOver_ = centred(display.newImage(options.outsideOverSrc, options.outsideOverWidth,
                                                options.outsideOverHeight, outsideGroup_.get()));
        outsideOver_->isVisible = false;
    }
    // Weak, since the wheel holds the groups whose callbacks capture it; a strong pointer in the
    // touch listener would form a cycle and the wheel would never be freed.
    std::weak_ptr<Wheel> weak = std::static_pointer_cast<Wheel>(shared_from_this());
    // Owned by the wheel object, so a removed wheel never opens again.
    runtime_.time().performWithDelay(
        kOpenMs, [weak](const auto&) {
            if (auto wheel = weak.lock()) wheel->openOutside();
        },
        1, weak_from_this());

    insideGroup_ = display.newGroup();
    insideGroup_->name = "wheel.inside";
    insideDefault_ = centred(display.newImage(options.insideDefaultSrc, options.insideDefaultWidth,
                                              options.insideDefaultHeight, insideGroup_.get()));
    insideDefault_->alpha = 0;
    insideDefault_->xScale = insideDefault_->yScale = 0.1;
    insideGroup_->setReference(cx_, cy_);
    insideGroup_->xScale = insideGroup_->yScale = 0.1;
    insideGroup_->isVisible = false;
    if (!options.insideOverSrc.empty()) {
        insideOver_ = centred(display.newImage(options.insideOverSrc, options.insideOverWidth,
                                               options.insideOverHeight, insideGroup_.get()));
        insideOver_->isVisible = false;
    }
    commit_ = centred(display.newImage(options.commitSrc, options.commitWidth, options.commitHeight,
                                       insideGroup_.get()));
    if (!options.open) commit_->xScale = commit_->yScale = 0.1;

    if (options.open) {
        // Kept apart from the group's open tween, which does not cancel it.
        runtime_.time().to(insideGroup_, {.time = kOpenMs,
                                          .xScale = 1,
                                          .yScale = 1,
                                          .alpha = 1,
                                          .easing = Easing::InOutExpo,
                                          .onComplete = [weak] {
                                              auto wheel = weak.lock();
                                              // text_ is looked up when the tween ends, so a text
                                              // set after this point, or one that replaced it, is
                                              // the one shown.
                                              if (wheel && wheel->text_) wheel->text_->setVisible(true);
                                          }});
    }
    // Runs whatever options.open says; that option only decides the commit button's starting scale
    // and the extra tween above.
    openInside();
    if (options.text) setText(*options.text);

    onEvent_ = std::move(options.onEvent);
    onPress_ = std::move(options.onPress);
    onRelease_ = std::move(options.onRelease);
    onInvalid_ = std::move(options.onInvalid);
    id_ = std::move(options.id);
    isActive = true;
    // The listener sits on the ring group, the same object onPressed() gives the focus to and the
    // later phases are checked against.
    outsideGroup_->setTouchListener([weak](const TouchEvent& e) {
        auto wheel = weak.lock();
        return wheel ? wheel->onTouch(e) : false;
    });
}

// [SECTION] labels and icons

void Wheel::buildLabels(const std::vector<std::string>& values) {
    // Appends without clearing, so callers must have emptied labels_. Value 0 goes to slot 1,
    // which matches the index valueOf() gives for slice 11 in a list of twelve.
    for (std::size_t i = 0; i < values.size(); ++i) {
        Point p = slotPoint(static_cast<int>(i) + 1);
        auto label = newRetinaText(runtime_.display(), {.text = values[i],
                                                        .x = p.x,
                                                        .y = p.y,
                                                        .font = font_,
                                                        .size = readsAsNumber(values[i]) ? 40.0 : 25.0,
                                                        .r = textColor_.r,
                                                        .g = textColor_.g,
                                                        .b = textColor_.b,
                                                        .align = TextAlign::Center,
                                                        .parent = outsideGroup_.get()});
        // The alpha of the text colour is applied only here; the options above pass just r, g and
        // b.
        label->setFillColor(textColor_.r, textColor_.g, textColor_.b, textColor_.a);
        labels_.push_back(label);
    }
}

void Wheel::setOuterValues(std::vector<std::string> values) {
    // Only the pending list changes now. values_ keeps the old list until the labels are rebuilt,
    // so a touch in between still reports what the ring shows.
    pendingValues_ = std::move(values);
    // With no labels up there is nothing to animate away. An empty list leaves labels_ empty too,
    // so the call after it also builds at once.
    if (labels_.empty()) {
        buildLabels(pendingValues_);
        values_ = pendingValues_;
        return;
    }
    closeOutside();
    std::weak_ptr<Wheel> weak = std::static_pointer_cast<Wheel>(shared_from_this());
    runtime_.time().performWithDelay(
        kRebuildMs, [weak](const auto&) {
            if (auto wheel = weak.lock()) wheel->rebuildLabels();
        },
        1, weak_from_this());
}

// Builds from the latest call's values, so two calls within 500 ms both end
// on the last list.
void Wheel::rebuildLabels() {
    // The highlight may still be lit from the last release when toggle_ is set, and would mark a
    // slice whose label has changed.
    if (outsideOver_) outsideOver_->isVisible = false;
    for (auto& label : labels_) label->removeSelf();
    labels_.clear();
    buildLabels(pendingValues_);
    values_ = pendingValues_;
    // Also cancels a closing that has not quite ended, so it cannot hide the ring after the new
    // labels are in.
    openOutside();
}

void Wheel::setOuterIcons(std::vector<int> states) {
    for (auto& icon : icons_)
        if (icon) icon->removeSelf();
    icons_.clear();
    for (std::size_t i = 0; i < states.size(); ++i) {
        const char* path = states[i] == 0 ? "images/ui/padlock.png" : states[i] == 1 ? "images/ui/star.png" : nullptr;
        if (path == nullptr) {
            // An empty place keeps icons_ in step with the states, and is why each loop over the
            // icons tests for null. States {0, 2, 1} give a padlock at slot 1, nothing at slot 2
            // and a star at slot 3.
            icons_.emplace_back();
            continue;
        }
        Point p = slotPoint(static_cast<int>(i) + 1);
        auto icon = runtime_.display().newImage(path, 10, 10, outsideGroup_.get());
        icon->x = p.x - 10;
        icon->y = p.y - 15;
        icons_.push_back(icon);
    }
    // Stored last because the loop reads the parameter. From here stateOf() sees the new states,
    // and a 0 bars its slice as well as showing a padlock. An empty list bars none.
    states_ = std::move(states);
}

void Wheel::setText(const std::string& text) {
    if (text_) {
        // The highlight and the shadow are removed one by one ahead of the text itself; either may
        // be null.
        for (auto* part : {text_->labelHighlight().get(), text_->labelShadow().get()})
            if (part != nullptr) part->removeSelf();
        text_->removeSelf();
    }
    text_ = newRetinaText(runtime_.display(), {.text = text,
                                               .x = cx_,
                                               .y = cy_,
                                               .font = settings_.BODY_FONT,
                                               .size = 40,
                                               .r = textColor_.r,
                                               .g = textColor_.g,
                                               .b = textColor_.b,
                                               .align = TextAlign::Center,
                                               .parent = insideGroup_.get(),
                                               .emboss = true});
}

// Moves the two groups only. isActive and the pictures hidden by collapse() stay as they are.
void Wheel::setVisible(bool visible) {
    if (visible) {
        openOutside();
        openInside();
    } else {
        closeOutside();
        closeInside();
    }
}

void Wheel::remove() {
    // Stopped first, so that neither tween goes on working on a group that has been removed.
    outsideTween_.cancel();
    insideTween_.cancel();
    // Both groups were made apart from the wheel's own group, so they are taken down separately.
    insideGroup_->removeSelf();
    outsideGroup_->removeSelf();
    removeSelf();
}

// [SECTION] animations

void Wheel::openOutside() {
    // Without this a closing still under way would keep shrinking the ring and hide it at its end.
    outsideTween_.cancel();
    outsideGroup_->isVisible = true;
    outsideTween_ = runtime_.time().to(outsideGroup_, {.time = kOpenMs,
                                                       .xScale = kOpenScale,
                                                       .yScale = kOpenScale,
                                                       .rotation = 0,
                                                       .alpha = 1,
                                                       .easing = Easing::InOutExpo});
}

// The ring turns on to 45, so the next opening turns back from there rather than from the -45 of
// the first one. It does not fade; it is hidden only when the tween completes.
void Wheel::closeOutside() {
    outsideTween_.cancel();
    std::weak_ptr<Group> group = outsideGroup_;
    outsideTween_ = runtime_.time().to(outsideGroup_, {.time = kOpenMs,
                                                       .xScale = 0.5,
                                                       .yScale = 0.5,
                                                       .rotation = 45,
                                                       .easing = Easing::InOutExpo,
                                                       .onComplete = [group] {
                                                           if (auto g = group.lock()) g->isVisible = false;
                                                       }});
}

void Wheel::openInside() {
    insideTween_.cancel();
    insideGroup_->isVisible = true;
    insideTween_ = runtime_.time().to(
        insideGroup_, {.time = kOpenMs, .xScale = 1, .yScale = 1, .alpha = 1, .easing = Easing::InOutExpo});
}

// Waits 400 ms and then takes 300, so the centre is gone at 700 ms, 200 after the ring. An
// openInside() before that cancels it.
void Wheel::closeInside() {
    insideTween_.cancel();
    std::weak_ptr<Group> group = insideGroup_;
    insideTween_ = runtime_.time().to(insideGroup_, {.time = 300,
                                                     .delay = 400,
                                                     .xScale = 0.5,
                                                     .yScale = 0.5,
                                                     .alpha = 0,
                                                     .easing = Easing::InOutExpo,
                                                     .onComplete = [group] {
                                                         if (auto g = group.lock()) g->isVisible = false;
                                                     }});
}

// A true answer to a release: everything of the ring goes, the centre shrinks away.
void Wheel::collapse() {
    if (text_) text_->setVisible(false);
    for (auto& label : labels_) label->setVisible(false);
    for (auto& icon : icons_)
        if (icon) icon->isVisible = false;
    // This flag is also the mark of a collapsed wheel: onPressed() and onLetGo() read it. While it
    // is false the inner quarters take presses, the ring slices refuse them and the centre no
    // longer closes the wheel.
    outsideDefault_->isVisible = false;
    auto& time = runtime_.time();
    time.to(insideDefault_, {.time = kCollapseMs, .xScale = 0.5, .yScale = 0.5, .rotation = 0, .alpha = 0});
    std::weak_ptr<Image> commit = commit_;
    time.to(commit_, {.time = kCollapseMs,
                      .xScale = 0.5,
                      .yScale = 0.5,
                      .rotation = 0,
                      .alpha = 0,
                      .onComplete = [commit] {
                          if (auto c = commit.lock()) c->isVisible = false;
                      }});
}

// After a collapse: the ring picture and the commit button come back; the
// labels and icons stay hidden.
void Wheel::bringBack() {
    auto& time = runtime_.time();
    // Set at once, so ring presses are accepted again and inner quarters refused before the
    // animation ends.
    outsideDefault_->isVisible = true;
    time.to(outsideDefault_, {.time = kOpenMs, .xScale = kOpenScale, .yScale = kOpenScale, .rotation = 0, .alpha = 1});
    commit_->isVisible = true;
    std::weak_ptr<Wheel> weak = std::static_pointer_cast<Wheel>(shared_from_this());
    time.to(commit_, {.time = kOpenMs,
                      .xScale = 1,
                      .yScale = 1,
                      .rotation = 0,
                      .alpha = 1,
                      .onComplete = [weak] {
                          auto wheel = weak.lock();
                          // The text returns only when the commit button is back at full size.
                          if (wheel && wheel->text_) wheel->text_->setVisible(true);
                      }});
}

// [SECTION] touches

bool Wheel::report(WheelEvent::Phase phase, const TouchEvent& e, int selected, std::optional<std::string> value) {
    // With onEvent_ set, it alone gets presses and releases; onPress_ and onRelease_ are left out.
    if (onEvent_) {
        auto handler = onEvent_;  // the handler may replace the wheel's handlers
        return handler(WheelEvent{id_, selected, std::move(value), phase});
    }
    auto handler = phase == WheelEvent::Phase::Press ? onPress_ : onRelease_;
    // No handler counts as false, so a release nobody listens to does not collapse the wheel.
    if (!handler) return false;
    WheelTouchEvent event;
    static_cast<TouchEvent&>(event) = e;
    event.selected = selected;
    event.value = std::move(value);
    return handler(event);
}

bool Wheel::onTouch(const TouchEvent& e) {
    if (!isActive || isRemoved()) return false;
    if (e.phase == TouchPhase::Began) return onPressed(e);
    // Focus is set only by an accepted press, so the moves and the end of a refused press stop
    // here.
    if (runtime_.input().focus(e.id) != outsideGroup_) return false;  // not a touch the wheel took
    if (e.phase == TouchPhase::Moved) {
        const double dx = e.x - cx_, dy = e.y - cy_;
        WheelSlice hit = getSlice(std::hypot(dx, dy), wheelAngle(dx, dy));
        // Only the visibility of a highlight changes during a move. Its rotation is set in
        // onPressed() alone, so it keeps marking the slice that was pressed.
        const bool inside = insideBox({e.x, e.y});
        if (hit.selected >= 1 && hit.selected <= 4) {
            if (insideOver_) insideOver_->isVisible = inside;
        } else if (hit.selected >= 11) {
            if (outsideOver_) outsideOver_->isVisible = inside;
        }
        return true;
    }
    return onLetGo(e);
}

bool Wheel::onPressed(const TouchEvent& e) {
    const double dx = e.x - cx_, dy = e.y - cy_;
    const double distance = std::hypot(dx, dy);
    WheelSlice hit = getSlice(distance, wheelAngle(dx, dy));
    // The centre button lies within the inner quarters, so it has to override their slice number.
    int selected = distance < centreRadius() ? 0 : hit.selected;
    std::optional<std::string> value;
    if (selected == -1) return false;
    if (selected == 0) {
        // A press on the centre closes the wheel only while the ring shows. The press is reported
        // below in either case.
        if (innerCanPress_ && outsideDefault_->isVisible) {
            if (outsideOver_) outsideOver_->isVisible = false;
            closeOutside();
            closeInside();
        }
    } else if (selected <= 4) {
        if (outsideDefault_->isVisible) return false;
        if (insideOver_) {
            insideOver_->rotation = hit.startAngle - insideOverRotation_;
            insideOver_->isVisible = true;
        }
    } else {
        // Ring slices need the highlight picture as well as a visible ring; a wheel built without
        // that picture takes no ring presses.
        if (!outsideOver_ || !outsideDefault_->isVisible) return false;
        value = valueOf(selected);
        const bool empty = value && value->empty();
        if (empty || stateOf(selected) == 0) {
            // An empty slice is refused silently, a slice with state 0 goes to onInvalid_. Neither
            // reaches setFocus below, so no release follows.
            if (empty || !onInvalid_) return false;
            auto handler = onInvalid_;
            return handler(WheelEvent{id_, selected, value, WheelEvent::Phase::Press});
        }
        // The option is the angle at which the picture itself is drawn. Slice 12 starts at 105, so
        // with an option of 75 the picture turns by 30.
        outsideOver_->rotation = hit.startAngle - outsideOverRotation_;
        outsideOver_->isVisible = true;
    }
    // Called before the focus is taken because the handler may remove the wheel. A false answer
    // does not stop the focus: the release is still handled.
    const bool answer = report(WheelEvent::Phase::Press, e, selected, value);
    // The rest of this touch comes to the wheel wherever the finger goes.
    if (!isRemoved()) runtime_.input().setFocus(outsideGroup_, e.id);
    return answer;
}

bool Wheel::onLetGo(const TouchEvent& e) {
    if (insideOver_) insideOver_->isVisible = false;
    // With toggle_ the ring highlight stays lit after the finger lifts.
    if (outsideOver_ && !toggle_) outsideOver_->isVisible = false;
    const double dx = e.x - cx_, dy = e.y - cy_;
    const double distance = std::hypot(dx, dy);
    // Worked out afresh from where the finger lifts, so a release can report another slice than
    // the press did.
    int selected = getSlice(distance, wheelAngle(dx, dy)).selected;
    if (distance < centreRadius()) selected = 0;
    bool answer = false;
    // Covers a finger that slid from an open slice onto a barred one: that release is not
    // reported. Numbers below 11 carry no value or state to check.
    const bool choosable = selected < 11 || canChoose(selected);
    // A cancelled touch is not reported, but it still clears the highlights and frees the focus. A
    // release inside the box yet beyond the ring is reported with -1, so handlers must expect that
    // number.
    if (e.phase == TouchPhase::Ended && insideBox({e.x, e.y}) && choosable) {
        answer = report(WheelEvent::Phase::Release, e, selected,
                        selected >= 11 ? valueOf(selected) : std::nullopt);
    }
    // The handler may have removed the wheel during report(), and then nothing is left to animate.
    if (!isRemoved()) {
        if (answer) {
            collapse();
        } else if (selected >= 0 && selected <= 10 && !outsideDefault_->isVisible && insideOver_) {
            bringBack();
        }
    }
    // Gives the focus up only if the ring still holds it, so a focus the handler passed to another
    // object is kept.
    if (runtime_.input().focus(e.id) == outsideGroup_) runtime_.input().setFocus(nullptr, e.id);
    return answer;
}

}  // namespace nz::controls
