// The selection wheel: a commit button in the centre, four inner quarters and a
// ring of twelve labelled slices with state icons. It reports presses and
// releases with the slice touched, and opens and closes with a zoom and a turn.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::platform {
class Runtime;
}
namespace nz::foundation {
struct Settings;
}

namespace nz::controls {

class RetinaText;

// The game's name for the platform's bold system font.
inline constexpr char kSystemBoldFont[] = "native.systemFontBold";

struct WheelEvent {
    enum class Phase { Press, Release };
    std::optional<std::string> id;     // the wheel's `id`, when it has one
    int selected = -1;                 // 0 centre, 1..4 quarters, 11..22 ring slices, -1 off the wheel
    std::optional<std::string> value;  // the label of a ring slice; none elsewhere
    Phase phase = Phase::Press;
};
const char* toString(WheelEvent::Phase phase);  // "press", "release"

// The touch itself with the slice under it, for `onPress` and `onRelease`.
struct WheelTouchEvent : platform::display::TouchEvent {
    int selected = -1;
    std::optional<std::string> value;
};

// A true answer to a release collapses the wheel; every answer is also the
// touch handler's own, true keeping the touch from the controls beneath.
using WheelHandler = std::function<bool(const WheelEvent&)>;
using WheelTouchHandler = std::function<bool(const WheelTouchEvent&)>;

struct WheelRgba {
    int r = 255, g = 255, b = 255, a = 255;
};

// Pictures are image paths, sizes content points, angles degrees.
struct WheelOptions {
    std::optional<double> x, y;  // the centre; default the content area's centre
    std::string outsideDefaultSrc;  // the ring; its width also sets the label radius
    double outsideDefaultWidth = 0, outsideDefaultHeight = 0;
    std::string outsideOverSrc;  // ring highlight; without it no ring slice can be chosen
    double outsideOverWidth = 0, outsideOverHeight = 0;
    double outsideOverRotation = 0;  // aiming offset of the ring highlight
    std::string insideDefaultSrc;    // the inner disc
    double insideDefaultWidth = 0, insideDefaultHeight = 0;
    std::string insideOverSrc;  // quarter highlight
    double insideOverWidth = 0, insideOverHeight = 0;
    double insideOverRotation = 0;
    std::string commitSrc;  // half its shown height is the radius of the centre
    double commitWidth = 0, commitHeight = 0;
    double size = 0;  // places labels and icons
    std::string font = kSystemBoldFont;
    WheelRgba textColor;
    std::optional<std::string> text;  // centre text
    std::optional<std::vector<std::string>> outerValues;
    std::vector<int> outerIcons;  // states: 0 locked (padlock), 1 solved (star), others no icon
    bool open = false;
    bool toggle = false;         // the ring highlight stays on after a release
    bool innerCanPress = false;  // a press on the centre while the ring shows closes the wheel
    WheelHandler onEvent;        // when given, onPress and onRelease are not called
    WheelTouchHandler onPress, onRelease;
    WheelHandler onInvalid;  // a press on a locked slot
    std::optional<std::string> id;
};

// The slice under a point, from its distance (points) and angle (whole
// degrees, 1..360, clockwise from 9 o'clock), and the slice's start angle.
struct WheelSlice {
    int selected = -1;
    int startAngle = 0;
};
WheelSlice getSlice(double distance, int angle);
// The angle of an offset from the centre, clockwise from 9 o'clock, rounded up into 1..360.
int wheelAngle(double dx, double dy);

class Wheel : public platform::display::Group {
public:
    struct Token {};
    Wheel(Token, platform::Runtime& runtime, const foundation::Settings& settings);

    bool isActive = true;  // touches are handled only while true

    // Replaces the icons at once; the list is the states of the hit test from now on.
    void setOuterIcons(std::vector<int> states);
    // Builds the labels at once the first time; later closes the ring, rebuilds
    // the labels after 500 ms and opens it again.
    void setOuterValues(std::vector<std::string> values);
    // The centre text, in BODY_FONT at 40 points, embossed.
    void setText(const std::string& text);
    // Opens (true) or closes (false) the ring and the inner group.
    void setVisible(bool visible);
    // Takes the wheel off the screen; call it before the owner's scene is left.
    void remove();

    // The value and the state of a ring slice (11..22); none when the list is empty.
    std::optional<std::string> valueOf(int slice) const;
    std::optional<int> stateOf(int slice) const;
    // Whether a ring slice can be chosen (a value that is not "" and a state that is not 0).
    bool canChoose(int slice) const;

    // The parts, for the owner and for tests.
    platform::display::Point centre() const { return {cx_, cy_}; }
    const std::shared_ptr<platform::display::Group>& outsideGroup() const { return outsideGroup_; }
    const std::shared_ptr<platform::display::Group>& insideGroup() const { return insideGroup_; }
    const std::shared_ptr<platform::display::Image>& ringPicture() const { return outsideDefault_; }
    const std::shared_ptr<platform::display::Image>& outerHighlight() const { return outsideOver_; }
    const std::shared_ptr<platform::display::Image>& innerDisc() const { return insideDefault_; }
    const std::shared_ptr<platform::display::Image>& quarterHighlight() const { return insideOver_; }
    const std::shared_ptr<platform::display::Image>& commitButton() const { return commit_; }
    const std::shared_ptr<RetinaText>& centreText() const { return text_; }
    const std::vector<std::shared_ptr<RetinaText>>& labels() const { return labels_; }
    // One entry per state; empty where the state shows no icon.
    const std::vector<std::shared_ptr<platform::display::Image>>& icons() const { return icons_; }
    const std::vector<std::string>& values() const { return values_; }
    const std::vector<int>& states() const { return states_; }

private:
    friend std::shared_ptr<Wheel> newWheel(platform::Runtime&, const foundation::Settings&, WheelOptions);
    void build(WheelOptions options);
    platform::display::Point slotPoint(int slot) const;
    void buildLabels(const std::vector<std::string>& values);
    void rebuildLabels();
    void openOutside();
    void closeOutside();
    void openInside();
    void closeInside();
    void collapse();
    void bringBack();
    bool onTouch(const platform::display::TouchEvent& e);
    bool onPressed(const platform::display::TouchEvent& e);
    bool onLetGo(const platform::display::TouchEvent& e);
    double centreRadius() const;
    bool insideBox(platform::display::Point p) const;
    bool report(WheelEvent::Phase phase, const platform::display::TouchEvent& e, int selected,
                std::optional<std::string> value);

    platform::Runtime& runtime_;
    const foundation::Settings& settings_;
    double cx_ = 0, cy_ = 0;
    double outsideWidth_ = 0;
    double size_ = 0;
    std::string font_;
    WheelRgba textColor_;
    double outsideOverRotation_ = 0, insideOverRotation_ = 0;
    bool toggle_ = false, innerCanPress_ = false;
    WheelHandler onEvent_, onInvalid_;
    WheelTouchHandler onPress_, onRelease_;
    std::optional<std::string> id_;

    std::shared_ptr<platform::display::Group> outsideGroup_, insideGroup_;
    std::shared_ptr<platform::display::Image> outsideDefault_, outsideOver_;
    std::shared_ptr<platform::display::Image> insideDefault_, insideOver_, commit_;
    std::shared_ptr<RetinaText> text_;
    std::vector<std::shared_ptr<RetinaText>> labels_;
    std::vector<std::shared_ptr<platform::display::Image>> icons_;
    std::vector<std::string> values_;         // of the hit test
    std::vector<std::string> pendingValues_;  // of the latest setOuterValues, for the rebuild
    std::vector<int> states_;
    platform::time::Handle outsideTween_, insideTween_;
};

// Builds a wheel (a wheel owns its own groups; several may live at once). The
// returned group is empty: the ring and inner groups sit on top of the stage,
// outside it. `runtime` and `settings` must outlive it.
std::shared_ptr<Wheel> newWheel(platform::Runtime& runtime, const foundation::Settings& settings, WheelOptions options);

}  // namespace nz::controls
