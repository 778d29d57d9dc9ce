// The button control on the display and touch input: images and label in a
// group, focus taken on the press and given back when the touch ends.
#include "platform/widgets/button.h"

namespace nz::platform::widgets {

using display::TouchEvent;
using display::TouchPhase;

const char* toString(ButtonEvent::Phase phase) { return phase == ButtonEvent::Phase::Press ? "press" : "release"; }

namespace {
// A size is passed on only when both numbers are positive, so 40 x 0 falls back to the image's own
// size just as 0 x 0 does.
std::shared_ptr<display::Image> image(display::Display& d, const std::string& path, double w, double h,
                                      display::Group* parent) {
    return w > 0 && h > 0 ? d.newImage(path, w, h, parent) : d.newImage(path, parent);
}
}  // namespace

// Children go in from back to front: images, emboss copies, then the label. The pressed image
// starts hidden, so one image shows at a time.
Button::Button(display::Display& display, input::Input& input, ButtonDef def)
    : input_(input),
      id_(std::move(def.id)),
      onEvent_(std::move(def.onEvent)),
      onPress_(std::move(def.onPress)),
      onRelease_(std::move(def.onRelease)) {
    x = def.x;
    y = def.y;
    name = id_;
    default_ = image(display, def.defaultSrc, def.width, def.height, this);
    if (!def.overSrc.empty()) {
        over_ = image(display, def.overSrc, def.width, def.height, this);
        over_->isVisible = false;
    }
    if (def.emboss) {
        embossLight_ = display.newText(def.label, 0, 1, def.font, def.size, this);
        embossLight_->fill = {1, 1, 1, 0.6f * def.labelColor.a};
        embossDark_ = display.newText(def.label, 0, -1, def.font, def.size, this);
        embossDark_->fill = {0, 0, 0, 0.6f * def.labelColor.a};
    }
    // The label text is moved out here, so the emboss copies, which read it too, have to be made
    // first.
    label_ = display.newText(std::move(def.label), 0, 0, def.font, def.size, this);
    label_->fill = def.labelColor;
    setTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

// The two single-phase handlers are cleared because report falls back on them when onEvent_ is
// empty; left in place, they would still answer after an empty handler was set.
void Button::setHandler(ButtonHandler handler) {
    onEvent_ = std::move(handler);
    onPress_ = nullptr;
    onRelease_ = nullptr;
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling during a hold ends it without a release event. Since touch_ is then empty, the
    // rest of that touch is ignored even if the button is enabled again before it ends.
    if (!enabled && touch_) letGo(*touch_);
}

void Button::setLabel(std::string text) {
    for (auto* t : {embossLight_.get(), embossDark_.get()})
        if (t != nullptr) t->setText(text);
    label_->setText(std::move(text));
}

bool Button::isOver(const TouchEvent& e) const { return hitLocal(contentToLocal({e.x, e.y})); }

void Button::showPressed(bool pressed) {
    if (!over_) return;
    over_->isVisible = pressed;
    default_->isVisible = !pressed;
}

void Button::letGo(int touch) {
    touch_.reset();
    // Focus is given up only if this button still holds it, so another object that has taken the
    // touch since keeps it.
    if (input_.focus(touch).get() == this) input_.setFocus(nullptr, touch);
    showPressed(false);
}

bool Button::onTouch(const TouchEvent& e) {
    if (!enabled_) return false;
    if (e.phase == TouchPhase::Began) {
        touch_ = e.id;
        input_.setFocus(shared_from_this(), e.id);
        showPressed(true);
        // The hold, focus and image are set before the handler runs, so a handler that disables
        // the button finds a complete hold to undo.
        report(ButtonEvent::Phase::Press, e);
        return true;
    }
    // An empty touch_ equals no id, so this also turns away moves and ends while nothing is held.
    if (touch_ != e.id) return false;  // a touch that began elsewhere passes over us
    if (e.phase == TouchPhase::Moved) {
        showPressed(isOver(e));
        return true;
    }
    // Judged first, then let go, then reported: the handler already sees isPressed() false. An end
    // off the button, or a phase other than Ended, finishes the hold silently.
    bool released = e.phase == TouchPhase::Ended && isOver(e);
    letGo(e.id);
    if (released) report(ButtonEvent::Phase::Release, e);
    return true;
}

void Button::report(ButtonEvent::Phase phase, const TouchEvent& e) {
    // The event's shared pointer keeps the button alive until the handler returns.
    ButtonEvent event{phase, id_, std::static_pointer_cast<Button>(shared_from_this()), e.x, e.y};
    // Copied: a handler may drop itself, or the button, while it runs.
    ButtonHandler handler = onEvent_ ? onEvent_ : phase == ButtonEvent::Phase::Press ? onPress_ : onRelease_;
    if (handler) handler(event);
}

std::shared_ptr<Button> newButton(display::Display& display, input::Input& input, ButtonDef def,
                                  display::Group* parent) {
    // The button must be owned by a shared_ptr, because onTouch and report call shared_from_this.
    auto button = std::make_shared<Button>(display, input, std::move(def));
    (parent != nullptr ? *parent : display.stage()).insert(button);
    return button;
}

}  // namespace nz::platform::widgets
