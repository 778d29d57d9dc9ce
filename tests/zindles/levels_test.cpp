// The jointed kinds in the levels that offer them: within 10 s of the pick
// (and a sweep of the beam for CHAINS) every candidate answer of every such
// level gets a hint line; and a picture of each kind in play.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/level_table.h"
#include "level_game_support.h"
#include "platform/runtime/runtime.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles::testing {
namespace {

TEST(JointedKindsInLevels, EveryCandidateOfEveryLevelGetsAHintLineWithinTenSeconds) {
    for (const char* kind : {PISTON, CHAINS, ROPE, BROKEN_CHAIN}) {
        ASSERT_NO_FATAL_FAILURE(testing::forEachCandidate(kind, [&](const testing::Candidate& c) {
            // The chains hang beside a narrow object until the player sweeps the beam through it.
            if (std::string(kind) == CHAINS) {
                c.game.harness.runFor(500);
                if (c.level.hintLines().lines().empty()) c.game.harness.drag(160, 112, 240, 112, 1500);
                if (c.level.hintLines().lines().empty()) c.game.harness.drag(240, 112, 80, 112, 3000);
            }
            c.expectLineWithin(10000);
            for (const auto& line : c.level.hintLines().lines()) EXPECT_GE(line.index, 1) << kind << " level " << c.number;
        }));
    }
}

// Writes each kind at play into "screens/" of the working folder, for a person to look at.
TEST(JointedKindsInLevels, ScreenshotOfEachKindInPlay) {
    screenshotKinds({{PISTON, 37, 2000}, {CHAINS, 11, 2000}, {ROPE, 2, 2500}, {BROKEN_CHAIN, 13, 3500}},
                    [](LevelGame&, game::GameLevel& level, const KindShot& shot) {
                        EXPECT_FALSE(level.hintLines().lines().empty()) << shot.kind;
                    });
}

}  // namespace
}  // namespace nz::zindles::testing
