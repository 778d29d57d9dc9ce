// The menu frame: the main menu's scene group with its music and click, the
// masked backdrop, the build hook the menu fills, the advert banner and the
// release of the sounds when the menu is left.
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/sound.h"
#include "platform/display/display_object.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::foundation {
class Foundation;
struct Settings;
}  // namespace nz::foundation

namespace nz::screens {

// The frame's masked backdrop: its picture and the mask over it.
inline constexpr char kBackgroundPicture[] = "images/backgrounds/background.png";
inline constexpr char kBackgroundMask[] = "images/backgrounds/mask.png";

// Made by decorating the scene's group: the constructor reads "sfx.dat" once;
// a menu derives from it, replaces `createMenu` and calls `init` once.
class MenuFrame : public platform::display::Group {
public:
    MenuFrame(platform::Runtime& runtime, foundation::Foundation& foundation);

    bool doSfx = true;                         // "sfx.dat" held exactly "1" (or was missing)
    platform::audio::Sound tapSound;           // the click; loaded only with doSfx
    platform::audio::Sound backgroundSound;    // the menu music, a stream
    std::shared_ptr<platform::display::Image> background;  // the group's first child

    // Builds the frame around the menu: analytics, sounds, backdrop, click,
    // createMenu, music, advert banner. Called once per visit.
    virtual void init();
    // Plays the music on its channel at volume 0.1, looping, fading in over
    // 2 s; a request while it already plays there is ignored.
    virtual void playBackgroundMusic();
    // The click on the interface channel, when loaded.
    virtual void tap();
    // The menu's content; the frame's own only prints "Default Menu".
    virtual void createMenu();
    // Removes the children of `group`, the last first.
    virtual void removeGroup(platform::display::Group& group);
    // Stops and releases the music and the click; removes no display objects.
    virtual void remove();

protected:
    platform::Runtime& runtime() const { return runtime_; }
    foundation::Foundation& foundation() const { return foundation_; }
    const foundation::Settings& settings() const;
    // Logs an analytics event while ANALYTICS is on.
    void analyticEvent(std::string_view name) const;

private:
    platform::Runtime& runtime_;
    foundation::Foundation& foundation_;
};

}  // namespace nz::screens
