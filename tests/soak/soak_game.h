// The whole game on a headless harness, wired as the binary wires it, with an
// empty scene to rest in between visits. The soak and the saved-file fuzzer
// play it.
#pragma once

#include <memory>

#include "foundation/startup.h"
#include "game/game_level.h"
#include "game/level_scenes.h"
#include "platform/testing/harness.h"
#include "screens/menu_scenes.h"

namespace nz::soak {

inline constexpr char kRestScene[] = "soak-rest";

struct SoakGame {
    // echoConsole: the console also goes to stdout (a soak run's log).
    explicit SoakGame(bool echoConsole);

    platform::testing::Harness harness;
    foundation::Foundation foundation;
    game::Game game;
    std::unique_ptr<screens::MenuScenes> menus;  // leaves the current scene before the game goes

    platform::Runtime& runtime() { return harness.runtime(); }
    // The open level, if a level scene is open.
    game::GameLevel* level();
};

}  // namespace nz::soak
