// Every saved file through the progress codec: the first byte picks the file,
// the rest is its content. Whatever it holds, each reader gives a value of
// its kind, a list read and written back reads the same, and the writers
// that follow a read never fail.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/store.h"
#include "platform/services/deploy_config.h"

namespace {

namespace fs = std::filesystem;
using nz::foundation::LevelStates;
using nz::foundation::Progress;

// A documents folder of this process, removed at exit; in memory where it can
// be, since every save syncs its file to the disk.
fs::path scratch() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

struct Folder {
    fs::path path = scratch() / ("nz-fuzz-progress-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// A list read back from its own text is the same list, and nothing in it is damaged.
void checkRoundTrip(LevelStates::Kind kind, const LevelStates& states) {
    const auto again = LevelStates::parse(kind, states.text());
    check(again.entries() == states.entries() && again.damaged().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Folder folder;
    static const auto settings = nz::foundation::makeSettings("Linux", {}, {});
    static const nz::foundation::ValueStore store(folder.path, [](std::string_view) {});
    static const Progress progress(store, settings, [](std::string_view) {});
    if (size == 0) return 0;
    const std::vector<std::string> files = {
        settings.LEVELS_FILENAME, settings.ACHIEVEMENT_FILENAME, "level7." + settings.BEST_SCORE_FILENAME,
        "level7." + settings.TIME_PENALTY_FILENAME, settings.SHAPE_FILENAME, settings.MUSIC_FILENAME,
        settings.SFX_FILENAME, settings.SHARE_FILENAME, settings.TIPS_FILENAME};
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(folder.path / files[data[0] % files.size()], std::ios::binary) << text;

    for (const auto kind : {LevelStates::Kind::Levels, LevelStates::Kind::Achievements}) {
        checkRoundTrip(kind, LevelStates::parse(kind, text));
        checkRoundTrip(kind, kind == LevelStates::Kind::Levels ? progress.levelStates() : progress.achievements());
        const int level = 1 + data[0] % 60;
        const auto change = [level](LevelStates& states) {
            states.set(level, 1);
            return true;
        };
        const auto states =
            kind == LevelStates::Kind::Levels ? progress.updateLevelStates(change) : progress.updateAchievements(change);
        check(states.holds(level) && states.at(level) == 1);
        checkRoundTrip(kind, kind == LevelStates::Kind::Levels ? progress.levelStates() : progress.achievements());
    }
    const double best = progress.bestTime("7");
    check(best == 0 || (best >= 1 && best == std::floor(best)));
    const auto penalty = progress.timePenalty("7");
    check(penalty >= 0 && penalty <= Progress::kMaxCarriedPenalty);
    progress.recordLoss("7");
    check(progress.timePenalty("7") <= Progress::kMaxCarriedPenalty);
    (void)progress.drawShape([](const std::string& last) { return last; });
    (void)progress.musicOn();
    (void)progress.effectsOn();
    (void)progress.soundSwitchOn();
    (void)progress.shareStripOn();
    (void)progress.switchOn(settings.TIPS_FILENAME);

    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.path, ec)) fs::remove_all(entry, ec);
    return 0;
}
