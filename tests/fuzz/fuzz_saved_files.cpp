// The saved files, read where the game reads them: the first byte picks a
// file (and whether the attempt is won), the rest is its content. The menu,
// a level and its game over then read and rewrite it; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/game_level.h"
#include "soak_game.h"

namespace {

// Where each file is read: the menu, a level (its start and its game over), or both.
struct SavedFile {
    std::string name;
    bool menu;
    bool level;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static nz::soak::SoakGame game(false);  // one game for the whole run, as a player's process would be
    if (size == 0) return 0;
    const auto& s = game.foundation->settings();
    const std::vector<SavedFile> files = {
        {s.LEVELS_FILENAME, true, true},  {s.ACHIEVEMENT_FILENAME, false, true},
        {"level1." + s.BEST_SCORE_FILENAME, false, true}, {"level1." + s.TIME_PENALTY_FILENAME, false, true},
        {s.SFX_FILENAME, true, true},     {s.MUSIC_FILENAME, true, true},
        {s.SHARE_FILENAME, false, true},  {s.HELP_FILENAME, false, true},
        {s.TIPS_FILENAME, false, true},
    };
    const auto& file = files[data[0] % files.size()];
    const bool won = (data[0] / files.size()) % 2 == 1;
    const auto& docs = game.harness.documentsDir();
    std::ofstream(docs / file.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    auto& scenes = game.runtime().scenes();
    if (file.menu) {
        scenes.gotoScene("mainmenu");
        game.harness.step(1);
    }
    if (file.level) {
        scenes.handoff = {.level = "level1", .levelName = "1"};
        scenes.gotoScene("level1");
        game.harness.step(1);
        if (auto* level = game.openLevel()) level->callGameOver(won);
        game.harness.step(1);
    }
    scenes.gotoScene(nz::soak::kRestScene);
    game.harness.step(1);

    // Each input starts from an empty folder.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(docs, ec)) std::filesystem::remove_all(entry, ec);
    return 0;
}
