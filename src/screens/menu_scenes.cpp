// Registration of the menus and scrolling screens with the scene manager.
#include "screens/menu_scenes.h"

#include "foundation/startup.h"
#include "game/game_context.h"
#include "platform/runtime/runtime.h"
#include "screens/info_screens.h"

namespace nz::screens {

void registerMenuScenes(game::GameContext& context) {
    auto& scenes = context.runtime.scenes();
    platform::Runtime* runtime = &context.runtime;
    foundation::Foundation* foundation = &context.foundation;
    scenes.registerScene("about", [runtime, foundation] {
        return std::make_unique<ScreenScene<AboutScreen>>([runtime, foundation] {
            return std::make_shared<AboutScreen>(*runtime, *foundation, defaultCreditsLinks(foundation->settings()));
        });
    });
    scenes.registerScene("help", [runtime, foundation] {
        return std::make_unique<ScreenScene<HelpScreen>>(
            [runtime, foundation] { return std::make_shared<HelpScreen>(*runtime, *foundation); });
    });
}

}  // namespace nz::screens
