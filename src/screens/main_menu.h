// The main menu, scene "mainmenu": the title, the level wheel with the
// player's progress ten levels a page, the caption, the leaderboard button,
// the options tray (sound switch, credits, help) and two swinging ball fountains.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/progress.h"
#include "platform/particles/particles.h"
#include "platform/scenes/scenes.h"
#include "platform/time/time.h"
#include "screens/menu_frame.h"

namespace nz::platform::display {
class Image;
class RoundedRect;
}  // namespace nz::platform::display
namespace nz::platform::textfx {
class TextObject;
}
namespace nz::platform::widgets {
class Button;
}
namespace nz::controls {
class Wheel;
struct WheelEvent;
struct WheelOptions;
}  // namespace nz::controls
namespace nz::game {
struct GameContext;
}

namespace nz::screens {

inline constexpr int kMenuPages = 5;
// Slot 1 at 12 o'clock, clockwise; "" is an empty slot.
using MenuPage = std::array<const char*, 12>;
extern const std::array<MenuPage, kMenuPages> kMenuPageValues;

// The state of a wheel slot from its value, the entries of "levels.dat" and
// the level count: 0 locked, -1 open, 1 solved; every slot 1 with testLevels.
int slotState(const std::string& value, const foundation::LevelStates& states, int levelCount, bool testLevels);

// The level wheel's look: its five pictures with their sizes and turns, and
// the labels' size, font and colour. The menu adds its place, values and handlers.
controls::WheelOptions levelWheelLook(const foundation::Settings& settings);

class MainMenu : public MenuFrame {
public:
    // Decorates the group, starts the physics world for the fountains, reads
    // the level count and rewrites "levels.dat". The scene then calls init().
    explicit MainMenu(game::GameContext& context);
    // Has what the menu shows as it opens read ahead (its backdrop, wheel,
    // title and buttons), so that the frame that brings it back waits on no file.
    static void prepare(game::GameContext& context);

    void createMenu() override;

    // The menu's objects, for tests and screenshots.
    const std::shared_ptr<controls::Wheel>& wheel() const { return wheel_; }
    // Only with LEADERBOARD.
    const std::shared_ptr<platform::widgets::Button>& leaderboardButton() const { return leaderboardButton_; }
    // The tray: its backdrop, the sound switch's two faces, and its three buttons.
    const std::shared_ptr<platform::display::RoundedRect>& soundBackground() const { return soundBackground_; }
    const std::shared_ptr<platform::display::Image>& soundOn() const { return soundOn_; }
    const std::shared_ptr<platform::display::Image>& soundOff() const { return soundOff_; }
    const std::shared_ptr<platform::widgets::Button>& infoButton() const { return infoButton_; }
    const std::shared_ptr<platform::widgets::Button>& helpButton() const { return helpButton_; }
    const std::shared_ptr<platform::widgets::Button>& optionsButton() const { return optionsButton_; }
    const std::shared_ptr<platform::display::Image>& title() const { return title_; }

    // The fountains, once a frame: the kit's update, the swing, the colours.
    bool move();
    // Removes the fountains and cleans the particle kit up.
    void cleanUpParticles();
    // The scene's clean: the per-frame move, the wheel, the frame's sounds.
    void leave();

    int page() const { return page_; }
    int levelCount() const { return levelCount_; }
    const foundation::LevelStates& levelEntries() const { return entries_; }
    std::vector<int> slotStates() const;
    std::vector<std::string> pageValues() const;
    bool soundIsOn() const { return sound_; }
    bool trayIsOpen() const { return trayOpen_; }
    // A level (or a screen) was chosen: nothing on the menu acts until the scene changes.
    bool isLeaving() const { return leaving_; }

private:
    game::GameContext& context_;

    bool onWheelEvent(const controls::WheelEvent& e);
    void startLevel(const std::string& value);
    void turnPage(int by);
    void leaveFor(const char* scene);

    // The tray and the sound switch (main_menu_tray.cpp).
    static std::vector<std::string> trayPictures(const foundation::Settings& settings);
    void createLeaderboardButton();
    void createTray();
    void slideTray(bool open);
    void setSounds();
    bool switchSound(bool on);

    // The fountains (main_menu_fountains.cpp).
    void createFountains();
    void removeOwnFountains();

    std::shared_ptr<controls::Wheel> wheel_;
    std::shared_ptr<platform::textfx::TextObject> titleText_;  // the caption
    bool ofPressed_ = false;                                   // the leaderboard button is held
    std::shared_ptr<platform::widgets::Button> leaderboardButton_;
    std::shared_ptr<platform::display::RoundedRect> soundBackground_;
    std::shared_ptr<platform::display::Image> soundOn_, soundOff_;
    std::shared_ptr<platform::widgets::Button> infoButton_, helpButton_, optionsButton_;
    std::shared_ptr<platform::display::Image> title_;
    int page_ = 1;
    int levelCount_ = 0;
    foundation::LevelStates entries_;
    bool sound_ = true;
    bool trayOpen_ = false;
    bool leaving_ = false;
    std::array<double, 2> lastChange_{};
    std::array<platform::particles::Emitter, 2> fountains_;  // invalid once deleted
    std::array<bool, 2> ownTypes_{};                          // the two ball types were made here
    platform::time::Handle moveListener_, levelTimer_;
    std::vector<platform::time::Handle> trayTweens_;
};

// The scene module of "mainmenu".
class MainMenuScene : public platform::scenes::SceneModule {
public:
    explicit MainMenuScene(game::GameContext& context) : context_(context) {}
    std::shared_ptr<platform::display::Group> create() override;
    void clean() override;
    MainMenu* menu() const { return menu_.get(); }

private:
    game::GameContext& context_;
    std::shared_ptr<MainMenu> menu_;
};

}  // namespace nz::screens
