// The game tests' headless game: a harness with the foundation, the level
// table and its registries, the level and loading scenes; helpers to open a
// level, reach its parts, pick, guess, turn, and read the saved files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/services/recording/recording_analytics.h"
#include "platform/services/recording/recording_leaderboard.h"
#include "tests/support/whole_game.h"

namespace nz::game::testing {

struct GameOptions {
    std::string platformName = "Linux";
    foundation::DebugSwitches debug;
    std::filesystem::path documents;  // shared with another game; empty: a fresh folder
    support::Build build = support::Build::LoadingScenes;
};

// A kind registered as "fakedrop": each strike target of `drops` is a small
// ball let fall from (x, 0) at once; its strikes sound through the level's
// sound hook. Used where the test must know where an instrument comes from.
inline constexpr char kFakeDrop[] = "fakedrop";

class TestGame : public support::WholeGame {
public:
    explicit TestGame(GameOptions options = {});
    ~TestGame();

    bool hasLevel() { return openLevel() != nullptr; }
    LevelRecord& record() { return *level().record(); }

    // Content points of the i-th (0-based) toolbar button when the toolbar is open,
    // and of the i-th candidate button when the candidate bar is in.
    static platform::display::Point toolPoint(std::size_t i) { return {85.0 + 80.0 * static_cast<double>(i), 92.5}; }
    static platform::display::Point candidatePoint(std::size_t i) {
        return {85.0 + 80.0 * static_cast<double>(i), 420};
    }
    // Waits for the toolbar to open, then picks zindle i (0-based).
    void pick(std::size_t i);
    // Opens a level scene and picks zindle i: the level in play.
    GameLevel& openAndPick(const std::string& scene, std::size_t i);
    // Taps the tab of the closed toolbar, waits for it to open and picks zindle i.
    void reopenToolbarAndPick(std::size_t i);
    // Index of the answer, or of a wrong candidate, in the candidate bar.
    std::size_t answerIndex();
    std::size_t wrongIndex();
    void tapCandidate(std::size_t i);
    // Taps the answer and plays on until the game-over panel is up (the reveal takes 1.5 s).
    void guessRight();

    // How many times the fake kind was built and torn down.
    int fakeBuilds = 0, fakeTeardowns = 0;
    // Drops balls at these x positions (content points) at every pick of kFakeDrop.
    std::vector<double> drops{160};
    // Where the fake kind's balls were when each contact with the hidden object began.
    std::vector<platform::display::Point> strikes;

    bool sawEvent(const std::string& name);

    // Sets the wall clock `seconds` ahead of where the virtual clock puts it.
    void advanceWallClock(std::int64_t seconds);

private:
    std::int64_t wallShift_ = 0;
};

// The hidden object's outline turned by its rotation about its centre, worked
// out here from the body file, independently of the game's own geometry.
std::vector<platform::display::Point> turnedOutline(TestGame& game);

}  // namespace nz::game::testing
