// Registration of the menus and scrolling screens with the scene manager.
#include "screens/menu_scenes.h"

#include "controls/toggle.h"
#include "foundation/startup.h"
#include "game/game_context.h"
#include "platform/runtime/runtime.h"
#include "screens/info_screens.h"
#include "screens/main_menu.h"
#include "screens/option_screens.h"

namespace nz::screens {

// The factories run later, when a scene is made, so they copy the pointers and not references to
// these locals. Those of "mainmenu" and "settings" hold `this`, so this object must stay in place
// while they can be called.
MenuScenes::MenuScenes(game::GameContext& context) : context_(context) {
    auto& scenes = context.runtime.scenes();
    platform::Runtime* runtime = &context.runtime;
    foundation::Foundation* foundation = &context.foundation;
    scenes.registerScene(
        "mainmenu", [this] { return std::make_unique<MainMenuScene>(context_); },
        [this] { MainMenu::prepare(context_); });
    scenes.registerScene("about", [runtime, foundation] {
        return std::make_unique<ScreenScene<AboutScreen>>([runtime, foundation] {
            return std::make_shared<AboutScreen>(*runtime, *foundation, defaultCreditsLinks(foundation->settings()));
        });
    });
    scenes.registerScene("help", [runtime, foundation] {
        return std::make_unique<ScreenScene<HelpScreen>>(
            [runtime, foundation] { return std::make_shared<HelpScreen>(*runtime, *foundation); });
    });
    // Goes through toggles() inside the inner function, so the toggle module is made only when a
    // settings screen is.
    scenes.registerScene("settings", [this, runtime, foundation] {
        return std::make_unique<ScreenScene<SettingsScreen>>(
            [this, runtime, foundation] { return std::make_shared<SettingsScreen>(*runtime, *foundation, toggles()); });
    });
    scenes.registerScene("levels", [runtime, foundation] {
        return std::make_unique<ScreenScene<LevelsScreen>>(
            [runtime, foundation] { return std::make_shared<LevelsScreen>(*runtime, *foundation); });
    });
}

// The body runs before the members are destroyed, so the scenes shut down while toggles_, which a
// settings screen refers to, still exists.
MenuScenes::~MenuScenes() { context_.runtime.scenes().shutdown(); }

// Made on the first call and kept until this object goes, so the returned reference stays valid
// for later screens.
controls::ToggleModule& MenuScenes::toggles() {
    if (!toggles_) toggles_ = std::make_unique<controls::ToggleModule>(context_.runtime, context_.foundation.settings());
    return *toggles_;
}

}  // namespace nz::screens
