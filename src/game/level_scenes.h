// The 60 level scenes, "level1" to "level60": each builds one GameLevel for
// its number; and the game's owner of the level table and shape catalogue.
#pragma once

#include <memory>
#include <string>

#include "game/game_context.h"
#include "game/level_table.h"
#include "platform/scenes/scenes.h"
#include "shapes/shape_catalogue.h"

namespace nz::game {

class GameLevel;

inline constexpr int kLevelSceneCount = 60;

// The scene module of one level number.
class LevelSceneModule : public platform::scenes::SceneModule {
public:
    LevelSceneModule(GameContext& context, int number);
    ~LevelSceneModule() override;
    std::shared_ptr<platform::display::Group> create() override;
    void clean() override;
    GameLevel* level() const { return level_.get(); }

private:
    GameContext& context_;
    int number_;
    std::unique_ptr<GameLevel> level_;
};

// Registers "level1" to "level60" with the runtime's scene manager.
void registerLevelScenes(GameContext& context);

// What the levels share for the life of the process: the level table with its
// registries, the shape catalogue, and the context handed to every level.
class Game {
public:
    Game(platform::Runtime& runtime, foundation::Foundation& foundation,
         std::shared_ptr<platform::display::DisplayObject> performance = {});
    // Leaves the open scene first: its level reaches this context until it goes.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameContext& context() { return context_; }
    LevelTable& levels() { return levels_; }
    shapes::ShapeCatalogue& catalogue() { return shapes_; }

private:
    LevelTable levels_;
    shapes::ShapeCatalogue shapes_;
    GameContext context_;
};

}  // namespace nz::game
