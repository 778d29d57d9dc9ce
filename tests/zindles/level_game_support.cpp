// The headless game of level_game_support.h.
#include "level_game_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "game/level_table.h"
#include "platform/runtime/runtime.h"

namespace nz::zindles::testing {

LevelGame::LevelGame() : WholeGame({.build = support::Build::LevelScenes}) {}

game::GameLevel& LevelGame::open(int n, const std::string& answer) {
    // record() returns a reference into the game's own level table, so the answer is written
    // before the scene is entered and stays there until the next open of that level overwrites it.
    record(n).correctShape = answer;
    runtime().scenes().gotoScene("level" + std::to_string(n));
    harness.step(1);
    auto& l = level();
    if (n == 1) {
        l.helpOverlay().show(false);
        l.showTools(true);
    }
    return l;
}

void LevelGame::pick(const std::string& kind) {
    harness.runFor(600);  // the toolbar slides open at the start
    const auto& zindles = level().record()->zindles;
    const auto at = std::find(zindles.begin(), zindles.end(), kind);
    // Stops with the kind's name; otherwise the position past the row's end would turn into a tap
    // beside the last button.
    if (at == zindles.end()) throw std::runtime_error("the level offers no " + kind);
    // Buttons stand 80 apart from x 85, in row order: the third zindle has index 2 and is tapped
    // at 85 + 160 = 245.
    harness.tap(85.0 + 80.0 * static_cast<double>(at - zindles.begin()), 92.5);
}

void screenshotKinds(const std::vector<KindShot>& shots,
                     const std::function<void(LevelGame&, game::GameLevel&, const KindShot&)>& check) {
    const auto folder = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(folder);
    for (const KindShot& shot : shots) {
        // A game per shot keeps the row edits below out of the next shot's level table.
        LevelGame g;
        auto& record = g.record(shot.level);
        if (!shot.row.empty()) {
            record.zindles = shot.row;
        } else if (std::find(record.zindles.begin(), record.zindles.end(), shot.kind) == record.zindles.end()) {
            record.zindles[0] = shot.kind;
        }
        auto& level = g.open(shot.level, record.shapes[0]);
        g.pick(shot.kind);
        g.harness.runFor(shot.ms);
        if (check) check(g, level, shot);
        EXPECT_TRUE(g.harness.screenshot(folder / (std::string("kind_") + shot.kind + ".png")));
    }
}

// The time runs from the pick, not from this call: a caller that has already played 500 ms leaves
// 9500 of 10000. With none left no frame is stepped, but the line is still expected.
void Candidate::expectLineWithin(double ms) const {
    while (level.hintLines().lines().empty() && game.runtime().time().now() - picked < ms) game.harness.step();
    EXPECT_FALSE(level.hintLines().lines().empty()) << kind << " on level " << number << " with " << answer;
}

void forEachCandidate(const char* kind, const std::function<void(const Candidate&)>& play) {
    std::vector<int> offering;
    {
        LevelGame probe;
        for (int n = 1; n <= probe.game->levels().getLevelCount(); ++n) {
            const auto& zindles = probe.record(n).zindles;
            if (std::find(zindles.begin(), zindles.end(), kind) != zindles.end()) offering.push_back(n);
        }
    }
    ASSERT_FALSE(offering.empty()) << kind;
    for (int n : offering) {
        LevelGame g;
        // A copy, since Candidate keeps a reference to the answer while open() writes to the
        // record.
        const auto candidates = g.record(n).shapes;
        for (const auto& answer : candidates) {
            auto& level = g.open(n, answer);
            g.pick(kind);
            ASSERT_EQ(level.zindle(), kind);
            play(Candidate{g, level, n, answer, g.runtime().time().now(), kind});
            // Leaving the level makes the next open() of it a real scene change: 12 goes on to 13,
            // 60 back to 59.
            g.runtime().scenes().gotoScene("level" + std::to_string(n == 60 ? 59 : n + 1));
            g.harness.step(1);
        }
    }
}

}  // namespace nz::zindles::testing
