// The screen frame of the scrolling screens (credits, help, options, level
// list): a dimmed backdrop, content that scrolls under the finger with a
// scroll bar, the title on top of it and a fixed button back to the menu.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "controls/side_scroll_view.h"
#include "platform/audio/sound.h"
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
}  // namespace nz::foundation
namespace nz::controls {
class RetinaText;
}

namespace nz::screens {

// Made by decorating the screen's group, which itself stays empty: everything
// lives in `localGroup`, `menuGroup` and, for the scroll bar, on the stage.
// A screen replaces `createScreen`, sets `title` and calls `init` once.
class ScreenFrame : public platform::display::Group {
public:
    ScreenFrame(platform::Runtime& runtime, foundation::Foundation& foundation);

    // The visible screen's top edge, content points: the view's top limit;
    // the same is the view's bottom margin.
    double topBoundary() const { return topBoundary_; }
    double bottomBoundary() const { return bottomBoundary_; }
    const std::string& title() const { return title_; }
    // "sfx.dat" held exactly "1" (or was missing); the click is loaded only then.
    bool doSfx() const { return doSfx_; }
    const platform::audio::Sound& tapSound() const { return tapSound_; }

    // The screen's objects, for tests and screenshots.
    const std::shared_ptr<platform::display::Group>& localGroup() const { return localGroup_; }  // backdrop, view
    const std::shared_ptr<platform::display::Image>& background() const { return background_; }
    const std::shared_ptr<controls::SideScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<controls::RetinaText>& aboutText() const { return aboutText_; }  // the title
    // Catches drags between items.
    const std::shared_ptr<platform::display::Rect>& scrollBackground() const { return scrollBackground_; }
    const std::shared_ptr<platform::widgets::Button>& menuButton() const { return menuButton_.button; }
    // On the stage above localGroup.
    const std::shared_ptr<platform::display::Group>& menuGroup() const { return menuGroup_; }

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
    // The title a screen shows; set before init.
    void setTitle(std::string title) { title_ = std::move(title); }
    platform::Runtime& runtime() const { return runtime_; }
    foundation::Foundation& foundation() const { return foundation_; }
    const foundation::Settings& settings() const;
    std::string lookup(std::string_view key) const;
    // 30 points when ADS is on: the room the advert banner takes at the top.
    double adsShift() const;
    // Widest a line of text may be shown: the content's width less a margin each side.
    static constexpr double kTextMargin = 8;
    double textWidth() const;

private:
    platform::Runtime& runtime_;
    foundation::Foundation& foundation_;
    controls::SideScrollViewModule scrollModule_;
    double topBoundary_ = 0;
    double bottomBoundary_ = 0;
    std::string title_ = "Screen";
    bool doSfx_ = true;
    platform::audio::Sound tapSound_;
    std::shared_ptr<platform::display::Group> localGroup_;
    std::shared_ptr<platform::display::Image> background_;
    std::shared_ptr<controls::SideScrollView> scrollView_;
    std::shared_ptr<controls::RetinaText> aboutText_;
    std::shared_ptr<platform::display::Rect> scrollBackground_;
    struct MenuButton {
        std::shared_ptr<platform::widgets::Button> button;
        bool pressed = false;  // a press on it came first
    } menuButton_;
    std::shared_ptr<platform::display::Group> menuGroup_;
};

}  // namespace nz::screens
