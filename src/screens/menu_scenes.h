// The scene modules of the menus and screens: "mainmenu", "about", "help",
// "settings" and "levels", and their registration with the scene manager.
#pragma once

#include <functional>
#include <memory>

#include "platform/scenes/scenes.h"

namespace nz::game {
struct GameContext;
}
namespace nz::controls {
class ToggleModule;
}

namespace nz::screens {

// A screen's scene module: `new` makes the screen (its constructor is the
// frame's decorate and sets the title), calls `init` and hands over its
// group; `clean` is the frame's `remove`.
template <class Screen>
class ScreenScene : public platform::scenes::SceneModule {
public:
    explicit ScreenScene(std::function<std::shared_ptr<Screen>()> make) : make_(std::move(make)) {}
    std::shared_ptr<platform::display::Group> create() override {
        screen_ = make_();
        screen_->init();
        return screen_;
    }
    void clean() override {
        if (screen_) screen_->remove();
    }
    Screen* screen() const { return screen_.get(); }

private:
    std::function<std::shared_ptr<Screen>()> make_;
    std::shared_ptr<Screen> screen_;
};

// Registers the five scenes and owns what they share for the life of the
// process: the toggle module, whose click is loaded at the first switch made.
// Made after the game's context and gone before it: it leaves the current
// scene when it goes, so no scene is cleaned after what it uses is gone.
class MenuScenes {
public:
    explicit MenuScenes(game::GameContext& context);
    ~MenuScenes();
    MenuScenes(const MenuScenes&) = delete;
    MenuScenes& operator=(const MenuScenes&) = delete;

    controls::ToggleModule& toggles();

private:
    game::GameContext& context_;
    std::unique_ptr<controls::ToggleModule> toggles_;
};

}  // namespace nz::screens
