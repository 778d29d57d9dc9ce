// Stories of the guess: a right one records progress and reveals the shape
// before the panel, a wrong one ends at once with a penalty; the clock's
// penalty, pause and limit; the ways on from the panel.
#include <gtest/gtest.h>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "zindles/zindle_registry.h"

namespace nz::game::testing {
namespace {

// Plays whole attempts through taps and virtual time and checks the saved files, events, sounds
// and panel that follow. Most stories open a level, pick a zindle and tap a candidate; a right
// guess reaches the panel after the reveal, a wrong one or the time limit at once. entries()
// splits a saved list and gives an empty one for a missing or unreadable file, so a size check
// should come before indexing. Seconds on the level clock come from the wall clock, which a test
// can push ahead without playing frames.
std::vector<std::string> entries(const std::optional<std::string>& text) {
    return text ? foundation::explode(",", *text).value_or(std::vector<std::string>{}) : std::vector<std::string>{};
}

int count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// The ASSERT keeps a null button from being dereferenced, but it returns from this helper alone;
// the test carries on with its next check.
void expectAt(const LevelScene::ButtonPtr& button, double x, double y) {
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->x, x);
    EXPECT_DOUBLE_EQ(button->y, y);
}

// The order of checks follows the reveal: progress right after the tap, a half-faded shape before
// 1500 ms, the panel after it.
TEST(Guess, ARightGuessRecordsTheLevelRevealsTheShapeOverASecondAndAHalfThenOpensThePanel) {
    TestGame g;
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(2000);
    const std::size_t answer = g.answerIndex();
    g.tapCandidate(answer);

    // Read before any reveal time has run: the win is saved at the guess, so leaving during the
    // reveal would not lose it.
    const auto states = entries(g.file("levels.dat"));
    ASSERT_EQ(states.size(), 122u);
    EXPECT_EQ(states[1], "1");
    EXPECT_EQ(states[2], "-1");
    // Of 122 entries, level 2 is won (1) and level 3 is opened (-1), which leaves 120 at 0.
    EXPECT_EQ(count(states, "0"), 120);
    EXPECT_TRUE(g.sawEvent("level2.shape." + level.candidateBar().buttons()[answer].shape));
    EXPECT_TRUE(level.hiddenObject().target()->isVisible);
    EXPECT_FALSE(level.hintLines().showing());
    EXPECT_TRUE(level.hintLines().lines().empty());
    EXPECT_TRUE(level.gameIsActive()) << "the clock runs through the reveal";

    // The other candidates stay still from now on.
    g.tapCandidate(g.wrongIndex());
    // 1300 ms falls inside the fade, so the alpha lies strictly between 0 and 1; the 300 ms below
    // bring the total to 1600, past its end.
    g.harness.runFor(1300);
    EXPECT_FALSE(level.gameOverPanel());
    EXPECT_GT(level.hiddenObject().target()->alpha, 0);
    EXPECT_LT(level.hiddenObject().target()->alpha, 1);
    g.harness.runFor(300);
    ASSERT_TRUE(level.gameOverPanel());
    EXPECT_FALSE(level.gameIsActive());
    EXPECT_EQ(count(g.events(), "level2.win"), 1);
    EXPECT_EQ(count(g.events(), "level2.lose"), 0);
    EXPECT_EQ(g.playsOf(g.foundation->settings().WIN_SOUND), 1);

    const auto& panel = *level.gameOverPanel();
    // Three buttons stand 72 apart, at 85, 157 and 229. A loss has two, at 120 and 192, with the
    // same spacing.
    expectAt(panel.menu, 85, 270);
    expectAt(panel.restart, 157, 270);
    expectAt(panel.next, 229, 270);
    EXPECT_FALSE(level.pauseButton()->isVisible);
    // A win clears the carried penalty, so the next attempt starts from zero.
    EXPECT_EQ(g.file("level2.timepenalty.dat"), "0");
    EXPECT_EQ(g.file("level2.bestscore.dat"), foundation::numberText(level.gameScore()));
    EXPECT_EQ(level.scoreText()->text(), "Time: " + level.formatScore(level.gameScore()));
    // The panel's buttons fade in, so full alpha can be expected only after this wait.
    g.harness.runFor(600);
    EXPECT_EQ(panel.menu->alpha, 1);
    EXPECT_EQ(panel.next->alpha, 1);
    EXPECT_TRUE(level.scoreText()->isVisible);
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u) << "the zindle is torn down: only object and floor stay";
}

// The stored penalty goes in before the level opens, as the clock takes it at the start. 300
// seconds show as 05:00, and the loss adds 300 more to make 600.
TEST(Guess, AWrongGuessEndsAtOnceAddsThreeHundredSecondsAndShowsNoNext) {
    TestGame g;
    g.writeFile("level2.timepenalty.dat", "300");
    g.open("level2");
    auto& level = g.level();
    EXPECT_EQ(level.clock().penalty(), 300);
    g.pick(0);
    EXPECT_EQ(level.scoreText()->text(), "05:00") << "a carried penalty shows on the first frame after the pick";

    g.tapCandidate(g.wrongIndex());
    ASSERT_TRUE(level.gameOverPanel());
    EXPECT_FALSE(level.gameIsActive());
    EXPECT_EQ(g.file("level2.timepenalty.dat"), "600");
    // A loss writes no progress, so in a fresh folder the list is never created.
    EXPECT_FALSE(g.file("levels.dat"));
    EXPECT_FALSE(level.scoreText()) << "a loss removes the clock";
    const auto& panel = *level.gameOverPanel();
    expectAt(panel.menu, 120, 270);
    expectAt(panel.restart, 192, 270);
    EXPECT_FALSE(panel.next);
    EXPECT_FALSE(panel.rating);
    EXPECT_FALSE(panel.shareTab);
    EXPECT_EQ(g.playsOf(g.foundation->settings().LOSE_SOUND), 1);

    // A tap on the answer now starts no second game over.
    g.tapCandidate(g.answerIndex());
    g.harness.runFor(2000);
    EXPECT_EQ(count(g.events(), "level2.lose"), 1);
    EXPECT_EQ(count(g.events(), "level2.win"), 0);
    EXPECT_FALSE(g.file("levels.dat"));
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u);
}

// The same candidate is tapped twice: the early tap must not use the button up, or the second
// would not end the attempt.
TEST(Guess, ACandidateTappedBeforeAnyPickDoesNothingAndStillWorksAfterwards) {
    TestGame g;
    g.open("level3");
    g.harness.runFor(600);
    g.tapCandidate(g.wrongIndex());
    EXPECT_FALSE(g.level().gameOverPanel());
    g.pick(0);
    g.tapCandidate(g.wrongIndex());
    EXPECT_TRUE(g.level().gameOverPanel());
}

// The last answer is read from shape.dat when the level draws its own, so the file has to be
// written before open(). The draw then replaces it with the new answer.
TEST(Guess, TheAnswerNeverRepeatsTheLastOneAndTestLevelsPrintsIt) {
    TestGame g({.debug = {.TEST_LEVELS = true}});
    g.writeFile("shape.dat", "starsix");
    g.open("level4");
    const std::string answer = *g.record().correctShape;
    EXPECT_NE(answer, "starsix");
    EXPECT_EQ(g.file("shape.dat"), answer);
    EXPECT_TRUE(g.sawLine("Correct shape: " + answer));
}

// The bound of 3000 leaves 600 seconds before the 3600 limit. It holds on both sides: a stored
// 9000 is carried as 3000, and 2900 + 300 = 3200 is saved as 3000. Text that is no number counts
// as 0.
TEST(Guess, TheCarriedPenaltyIsBoundedSoALevelCanAlwaysBeWon) {
    struct Case {
        const char* stored;
        std::int64_t carried;
        const char* afterLoss;
    };
    for (const Case c : {Case{"0", 0, "300"}, Case{"2700", 2700, "3000"}, Case{"2900", 2900, "3000"},
                         Case{"3000", 3000, "3000"}, Case{"9000", 3000, "3000"}, Case{"junk", 0, "300"}}) {
        SCOPED_TRACE(c.stored);
        TestGame g;
        g.writeFile("level4.timepenalty.dat", c.stored);
        g.open("level4");
        EXPECT_EQ(g.level().clock().penalty(), c.carried);
        g.pick(2);
        // Even with the largest penalty the attempt must survive its first second, which it would
        // not if 9000 were carried as stored.
        g.harness.runFor(1000);
        EXPECT_TRUE(g.level().gameIsActive());
        g.tapCandidate(g.wrongIndex());
        EXPECT_EQ(g.file("level4.timepenalty.dat"), c.afterLoss);
    }
}

// The wall clock is read right after each of the two taps, so the expected pause is the difference
// of the same whole seconds the level sees.
TEST(Guess, PausingLeavesWholePausedSecondsOutOfTheClock) {
    TestGame g;
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(3000);
    // Earlier taps may already have clicked, so the sound is compared with this count rather than
    // with zero.
    const int clicks = g.playsOf(g.foundation->settings().CLICK_SOUND);
    const double pauseX = level.pauseButton()->x, pauseY = level.pauseButton()->y;
    EXPECT_DOUBLE_EQ(pauseY, 480 - 145);

    g.harness.tap(pauseX, pauseY);
    const std::int64_t paused = g.runtime().time().wallClock();
    EXPECT_FALSE(level.gameIsActive());
    EXPECT_TRUE(g.runtime().physics().isPaused());
    ASSERT_TRUE(level.shadeRect());
    EXPECT_EQ(level.shadeRect()->alpha, 0.5);
    EXPECT_TRUE(level.pauseMenuButton()->isVisible);
    const double frozen = level.gameScore();
    // The jump stands for real time passing while no frames run; the score must stay frozen
    // through it and through the frames that follow.
    g.advanceWallClock(30);
    g.harness.runFor(2000);
    EXPECT_EQ(level.gameScore(), frozen);

    // The pause button stays in place and resumes the game when tapped again.
    g.harness.tap(pauseX, pauseY);
    const std::int64_t resumed = g.runtime().time().wallClock();
    EXPECT_TRUE(level.gameIsActive());
    EXPECT_FALSE(level.shadeRect());
    EXPECT_FALSE(level.pauseMenuButton()->isVisible);
    EXPECT_EQ(level.clock().pausedSeconds(), resumed - paused);
    // 30 seconds of jump and 2 seconds of frames.
    EXPECT_GE(level.clock().pausedSeconds(), 32);
    // The score is worked out on a frame, so one has to run before it can reflect the resumed
    // clock.
    g.harness.step(1);
    EXPECT_EQ(level.gameScore(),
              static_cast<double>(g.runtime().time().wallClock() - level.clock().startTime() - level.clock().pausedSeconds()));
    // Pausing and resuming log the same event name.
    EXPECT_EQ(count(g.events(), "level2.pause"), 2);
    EXPECT_EQ(g.playsOf(g.foundation->settings().CLICK_SOUND) - clicks, 2);
}

// The limit is inclusive: 3600 still plays, 3601 loses, and running out of time costs the same 300
// seconds as a wrong guess.
TEST(Guess, ElapsedThreeThousandSixHundredStillPlaysAndOneSecondMoreLoses) {
    TestGame g;
    auto& level = g.openAndPick("level2", 0);
    // Take the frames early in a wall-clock second, so one frame cannot cross into the next.
    while (std::fmod(g.runtime().time().now(), 1000.0) > 500) g.harness.step(1);
    // Adds just what is missing: with 1 second already elapsed the jump is 3599, which puts the
    // level at exactly 3600.
    g.advanceWallClock(3600 - (g.runtime().time().wallClock() - level.clock().startTime()));
    g.harness.step(1);
    EXPECT_EQ(level.gameScore(), 3600);
    EXPECT_TRUE(level.gameIsActive());
    g.advanceWallClock(1);
    g.harness.step(1);
    EXPECT_FALSE(level.gameIsActive());
    ASSERT_TRUE(level.gameOverPanel());
    EXPECT_FALSE(level.gameOverPanel()->next);
    EXPECT_TRUE(g.sawEvent("level2.lose"));
    EXPECT_EQ(g.file("level2.timepenalty.dat"), "300");
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u);
}

// Restart and Next take different ways: Restart waits in the loading scene, Next is in the
// following level as soon as the tap is done.
TEST(Guess, RestartPassesThroughTheLoadingSceneAndNextOpensTheFollowingLevelBothFresh) {
    TestGame g;
    g.open("level2");
    g.pick(0);
    g.guessRight();
    const std::string firstAnswer = *g.record().correctShape;
    GameLevel* first = &g.level();
    // Holding the group and the button by shared pointer keeps them readable after the level has
    // left; the raw pointer above must not be used past the tap.
    auto oldLayer = first->playerGroup();
    auto restart = first->gameOverPanel()->restart;
    g.tapOn(*restart);
    EXPECT_EQ(g.runtime().scenes().currentName(), "loadlevel");
    // The handoff is how the loading scene knows which level to open again.
    EXPECT_EQ(g.runtime().scenes().handoff.level, "level2");
    EXPECT_EQ(g.runtime().scenes().handoff.levelName, "2");
    EXPECT_TRUE(g.sawEvent("level2.retry"));
    EXPECT_EQ(oldLayer->numChildren(), 0u) << "the old level's clean emptied its layers";
    // The loading scene is still up after 400 ms and has moved on by 600.
    g.harness.runFor(400);
    EXPECT_EQ(g.runtime().scenes().currentName(), "loadlevel");
    g.harness.runFor(200);
    ASSERT_EQ(g.runtime().scenes().currentName(), "level2");
    auto& second = g.level();
    EXPECT_TRUE(second.gameIsActive());
    EXPECT_TRUE(second.zindle().empty());
    EXPECT_NE(*g.record().correctShape, firstAnswer) << "a new start draws a new answer";
    EXPECT_EQ(g.file("shape.dat"), *g.record().correctShape);

    g.pick(1);
    g.guessRight();
    auto next = second.gameOverPanel()->next;
    g.tapOn(*next);
    ASSERT_EQ(g.runtime().scenes().currentName(), "level3");
    EXPECT_TRUE(g.sawEvent("level2.next"));
    EXPECT_TRUE(g.sawEvent("level3.start"));
    EXPECT_EQ(g.level().levelName(), "3");
    // Level 3 has been opened by the win but not won, so its entry stays at -1.
    EXPECT_EQ(entries(g.file("levels.dat"))[2], "-1");
}

// This build registers no menu scene, so the change fails after the level has already cleaned up:
// the scene name stays, the answer is gone.
TEST(Guess, MenuTearsTheLevelDownAndStaysWhileTheMenuSceneDoesNotExist) {
    TestGame g;
    g.open("level5");
    g.pick(0);
    g.tapCandidate(g.wrongIndex());
    // The copy keeps the button alive for the second tap, after the level has been torn down.
    auto menu = g.level().gameOverPanel()->menu;
    g.tapOn(*menu);
    EXPECT_TRUE(g.sawLine("Scene \"mainmenu\" does not exist"));
    EXPECT_EQ(g.runtime().scenes().currentName(), "level5");
    EXPECT_TRUE(g.sawEvent("level5.menu"));
    EXPECT_FALSE(g.record().correctShape) << "leaving clears the answer";
    g.tapOn(*menu);
    EXPECT_EQ(count(g.events(), "level5.menu"), 1) << "Menu acts once";
}

// A scene number beyond the table borrows the record of level 1, while files, events and names
// keep the scene's own number. Were they taken from the record, a loss here would write the
// penalty of level 1.
TEST(Guess, AScenePastTheTableKeepsItsOwnNumberForFilesAndEvents) {
    TestGame g;
    g.open("level55");
    auto& level = g.level();
    EXPECT_EQ(level.record(), g.game->levels().getLevel("1"));
    EXPECT_EQ(level.levelName(), "55");
    EXPECT_EQ(level.nextLevelName(), "56");
    EXPECT_TRUE(g.sawEvent("level55.start"));
    EXPECT_FALSE(g.file("help.dat")) << "only level 1 opens the help";
    g.pick(0);
    g.tapCandidate(g.wrongIndex());
    EXPECT_EQ(g.file("level55.timepenalty.dat"), "300");
    EXPECT_FALSE(g.file("level1.timepenalty.dat"));
    EXPECT_FALSE(level.gameOverPanel()->next);

    TestGame last;
    // Level 60 has no following name, unlike 55, which still names 56.
    last.open("level60");
    EXPECT_EQ(last.level().nextLevelName(), "");
}

}  // namespace
}  // namespace nz::game::testing
