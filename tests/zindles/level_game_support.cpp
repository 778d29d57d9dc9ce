// The headless game of level_game_support.h.
#include "level_game_support.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/runtime.h"

namespace nz::zindles::testing {

LevelGame::LevelGame() {
    auto& fonts = runtime().display().fonts();
    fonts.addAlias("ComicBookCommandoBold", "Comic Neue:bold");
    fonts.addAlias("EightyPercentCaps", "Bebas Neue");
    fonts.addAlias("Helvetica", "Nimbus Sans");
    foundation = std::make_unique<foundation::Foundation>(runtime());
    game = std::make_unique<game::Game>(runtime(), *foundation);
    game::registerLevelScenes(game->context());
    runtime().audio().reserveChannels(foundation->settings().RESERVED_AUDIO_CHANNELS);
}

// The level scenes reach the game's context: they go before it does.
LevelGame::~LevelGame() {
    runtime().scenes().shutdown();
    runtime().scenes().collect();
}

game::GameLevel& LevelGame::level() {
    auto* module = dynamic_cast<game::LevelSceneModule*>(runtime().scenes().current());
    if (module == nullptr || module->level() == nullptr) throw std::runtime_error("no level is open");
    return *module->level();
}

game::GameLevel& LevelGame::open(int n, const std::string& answer) {
    record(n).correctShape = answer;
    runtime().scenes().gotoScene("level" + std::to_string(n));
    harness.step(1);
    auto& l = level();
    if (n == 1) {
        l.showHelp(false);
        l.showTools(true);
    }
    return l;
}

void LevelGame::pick(const std::string& kind) {
    harness.runFor(600);  // the toolbar slides open at the start
    const auto& zindles = level().record()->zindles;
    const auto at = std::find(zindles.begin(), zindles.end(), kind);
    if (at == zindles.end()) throw std::runtime_error("the level offers no " + kind);
    harness.tap(85.0 + 80.0 * static_cast<double>(at - zindles.begin()), 92.5);
}

}  // namespace nz::zindles::testing
