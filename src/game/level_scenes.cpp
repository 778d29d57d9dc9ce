// Level scene modules and the game's shared owner.
#include "game/level_scenes.h"

#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/storage.h"

namespace nz::game {

// Connects level numbers to GameLevel objects. Registration gives the scene manager two callbacks
// per number, one making a module and one preparing the level, and a module builds its level only
// in create(). Modules and callbacks refer to the GameContext, which Game declares after the table
// and catalogue it is built from, so those two are constructed before it and destroyed after it.
LevelSceneModule::LevelSceneModule(GameContext& context, int number) : context_(context), number_(number) {}
LevelSceneModule::~LevelSceneModule() = default;

std::shared_ptr<platform::display::Group> LevelSceneModule::create() {
    level_ = std::make_unique<GameLevel>(
        context_, LevelSetup{.levelName = std::to_string(number_),
                             .nextLevelName = number_ < kLevelSceneCount ? std::to_string(number_ + 1) : ""});
    level_->init();
    return level_->sceneGroup();
}

void LevelSceneModule::clean() {
    if (level_) level_->remove();
}

void registerLevelScenes(GameContext& context) {
    for (int n = 1; n <= kLevelSceneCount; ++n) {
        // n is copied into both callbacks because it ends with its pass of the loop; context is
        // held by reference and must outlive them.
        context.runtime.scenes().registerScene(
            "level" + std::to_string(n), [&context, n] { return std::make_unique<LevelSceneModule>(context, n); },
            [&context, n] { GameLevel::prepare(context, std::to_string(n)); });
    }
}

Game::Game(platform::Runtime& runtime, foundation::Foundation& foundation,
           std::shared_ptr<platform::display::DisplayObject> performance)
    : levels_(runtime.console().warnings()),
      shapes_(runtime.storage().resourceDir() / "shapes", runtime.console().warnings()),
      context_{runtime, foundation, levels_, shapes_, std::move(performance)} {}

Game::~Game() {
    context_.runtime.scenes().shutdown();
    context_.runtime.scenes().collect();
}

}  // namespace nz::game
