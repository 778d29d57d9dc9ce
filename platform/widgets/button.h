// The button control: a default and a pressed image with a label, reporting
// "press" when a touch begins on it and "release" when that touch ends on it.
// While held it shows the pressed image (only while the finger is over it)
// and keeps the touch to itself wherever the finger goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/display.h"
#include "platform/input/input.h"

namespace nz::platform::widgets {

class Button;

struct ButtonEvent {
    enum class Phase { Press, Release };
    Phase phase = Phase::Press;
    std::string id;
    std::shared_ptr<Button> target;
    double x = 0, y = 0;  // the touch, content points
};
const char* toString(ButtonEvent::Phase phase);  // "press", "release"

// A handler's answer is its own business: the button keeps every touch it takes.
using ButtonHandler = std::function<bool(const ButtonEvent&)>;

struct ButtonDef {
    std::string defaultSrc;
    std::string overSrc;            // empty: the default image also while pressed
    double width = 0, height = 0;   // points; 0 x 0: the image file's own size
    std::string id;
    std::string label;
    std::string font = "Helvetica";
    double size = 16;
    display::Color labelColor{0, 0, 0, 1};
    bool emboss = false;            // a light edge below the label and a dark one above
    double x = 0, y = 0;            // the centre
    ButtonHandler onEvent;          // both phases; when set, onPress and onRelease are not called
    ButtonHandler onPress, onRelease;
};

class Button : public display::Group {
public:
    Button(display::Display& display, input::Input& input, ButtonDef def);

    const std::string& id() const { return id_; }
    // Held by a touch now (whether or not the finger is over it).
    bool isPressed() const { return touch_.has_value(); }
    // Replaces the handlers with one for both phases; an empty one silences the button.
    void setHandler(ButtonHandler handler);
    // A disabled button shows its default image and lets touches through.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setLabel(std::string text);
    display::Text* label() const { return label_.get(); }

private:
    bool onTouch(const display::TouchEvent& e);
    bool isOver(const display::TouchEvent& e) const;
    void showPressed(bool pressed);
    void letGo(int touch);
    void report(ButtonEvent::Phase phase, const display::TouchEvent& e);

    input::Input& input_;
    std::string id_;
    ButtonHandler onEvent_, onPress_, onRelease_;
    std::shared_ptr<display::Image> default_, over_;
    std::shared_ptr<display::Text> label_;
    std::shared_ptr<display::Text> embossLight_, embossDark_;
    std::optional<int> touch_;  // the touch holding it
    bool enabled_ = true;
};

// A button centred at def.x, def.y on top of `parent` (the stage when none).
std::shared_ptr<Button> newButton(display::Display& display, input::Input& input, ButtonDef def,
                                  display::Group* parent = nullptr);

}  // namespace nz::platform::widgets
