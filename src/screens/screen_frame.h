// The screen frame of the scrolling screens (credits, help, options, level
// list): a dimmed backdrop, content that scrolls under the finger with a
// scroll bar, the title on top of it and a fixed button back to the menu.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/side_scroll_view.h"
#include "platform/audio/audio.h"
#include "platform/display/display_object.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::platform::widgets {
class Button;
}
namespace nz::foundation {
class Foundation;
struct Settings;
class Utils;
class RetinaText;
}  // namespace nz::foundation

namespace nz::screens {

// Made by decorating the screen's group, which itself stays empty: everything
// lives in `localGroup`, `menuGroup` and, for the scroll bar, on the stage.
// A screen replaces `createScreen`, sets `title` and calls `init` once.
class ScreenFrame : public platform::display::Group {
public:
    ScreenFrame(platform::Runtime& runtime, foundation::Foundation& foundation);

    double topBoundary = 0;     // the visible screen's top edge, content points: the view's top limit
    double bottomBoundary = 0;  // the same: the view's bottom margin
    std::string title = "Screen";
    bool doSfx = true;  // "sfx.dat" held exactly "1" (or was missing)

    platform::audio::Sound tapSound;  // loaded only with doSfx
    std::shared_ptr<platform::display::Group> localGroup;  // on the stage: backdrop, scroll view
    std::shared_ptr<platform::display::Image> background;
    std::shared_ptr<foundation::SideScrollView> scrollView;
    std::shared_ptr<foundation::RetinaText> aboutText;  // the title
    std::shared_ptr<platform::display::Rect> scrollBackground;  // catches drags between items
    struct MenuButton {
        std::shared_ptr<platform::widgets::Button> button;
        bool pressed = false;  // a press on it came first
    } menuButton;
    std::shared_ptr<platform::display::Group> menuGroup;  // on the stage above localGroup

    // Builds the screen: analytics, click, backdrop, scroll view, title,
    // createScreen, the catcher behind the content, scroll bar, menu button.
    virtual void init();
    // Puts `object` into the scroll view, on top: what a screen inserts scrolls.
    void insert(const std::shared_ptr<platform::display::DisplayObject>& object);
    // The click on the interface channel, with doSfx.
    virtual void tap();
    // Moves the content 1 point up while it has room to go.
    void scroll();
    // The screen's content; the frame's own prints "Default Screen".
    virtual void createScreen();
    // Removes the children of `group`, the last first.
    void removeGroup(platform::display::Group& group);
    // Takes the screen off the stage and releases the click.
    virtual void remove();

protected:
    platform::Runtime& runtime() const { return runtime_; }
    foundation::Foundation& foundation() const { return foundation_; }
    const foundation::Settings& settings() const;
    foundation::Utils& utils() const;
    std::string lookup(std::string_view key) const;
    // 30 points when ADS is on: the room the advert banner takes at the top.
    double adsShift() const;
    // Widest a line of text may be shown: the content's width less a margin each side.
    static constexpr double kTextMargin = 8;
    double textWidth() const;

private:
    platform::Runtime& runtime_;
    foundation::Foundation& foundation_;
    foundation::SideScrollViewModule scrollModule_;
};

}  // namespace nz::screens
