#include "soak_game.h"

#include <string>
#include <vector>

#include "foundation/font_families.h"
#include "screens/loading_scenes.h"

namespace nz::soak {
namespace {

// A scene with nothing in it, where every visit starts and ends.
class RestScene : public platform::scenes::SceneModule {
public:
    std::shared_ptr<platform::display::Group> create() override {
        return std::make_shared<platform::display::Group>();
    }
    void clean() override {}
};

// Service keys as a deployment supplies them, so the boards and achievements run too.
platform::services::DeployConfig soakDeployment() {
    platform::services::DeployConfig deploy;
    std::vector<std::string> boards;
    for (int n = 1; n <= 50; ++n) boards.push_back("board" + std::to_string(n));
    deploy.setList("OPENFEINT_LEADERBOARDS", boards);
    for (int n = 1; n <= 10; ++n) deploy.set("OPENFEINT_ACHIEVEMENT_" + std::to_string(n), "ach" + std::to_string(n));
    return deploy;
}

}  // namespace

SoakGame::SoakGame(bool echoConsole)
    : harness(platform::testing::HarnessOptions{.echoConsole = echoConsole}),
      foundation(harness.runtime(), soakDeployment(), {}, foundation::socialServicesOf(harness.runtime().services())),
      game(harness.runtime(), foundation, nullptr) {
    foundation::registerFontFamilies(runtime().display().fonts());
    game::registerLevelScenes(game.context());
    screens::registerLoadingScenes(runtime(), foundation);
    menus = std::make_unique<screens::MenuScenes>(game.context());
    runtime().audio().reserveChannels(foundation.settings().RESERVED_AUDIO_CHANNELS);
    runtime().scenes().registerScene(kRestScene, [] { return std::make_unique<RestScene>(); });
}

game::GameLevel* SoakGame::level() {
    auto* module = dynamic_cast<game::LevelSceneModule*>(runtime().scenes().current());
    return module != nullptr ? module->level() : nullptr;
}

}  // namespace nz::soak
