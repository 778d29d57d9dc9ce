// The game-over panel: the share strip by platform, its buttons, the time
// and best-time lines, the stored best time, and the first-win achievements.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/services/recording/recording_leaderboard.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dashboard.h"

namespace nz::game::testing {
namespace {

using platform::services::RecordingLeaderboard;

// Plays headless levels to a win and checks what the game-over panel shows, saves and sends to the
// recording leaderboard. Tests go through win(), which opens the scene, steps through the help on
// level 1, picks the first zindle and guesses right; the clock test opens a level without playing
// it. callsOf() then filters the recorded leaderboard calls by operation. A failed ASSERT inside
// win() leaves just the helper, so the calling test runs on and may still dereference the panel.
// Files a test wants read must be written before win().
void win(TestGame& g, const std::string& levelName) {
    g.open("level" + levelName);
    if (levelName == "1") {
        for (int i = 0; i < 5; ++i) {
            auto next = g.level().helpOverlay().objects().next;
            g.tapOn(*next);
        }
    }
    g.pick(0);
    g.guessRight();
    ASSERT_TRUE(g.level().gameOverPanel());
}

// Copies the matching calls in the order they were made, so index 0 is the oldest and back() the
// latest. The copy does not follow later calls; ask again after further play.
std::vector<RecordingLeaderboard::Call> callsOf(TestGame& g, const std::string& op) {
    std::vector<RecordingLeaderboard::Call> out;
    for (const auto& c : g.runtime().recordingServices()->leaderboard.calls())
        if (c.op == op) out.push_back(c);
    return out;
}

// A zero in xs stands for a button that must not exist, so no expected position may be 0. Android
// centres its single rating button at 160, while Linux keeps the two outer places, 80 and 240, and
// leaves the middle empty.
TEST(GameOver, TheShareStripSlidesOutUnderThePanelAsThePlatformAllows) {
    struct Case {
        const char* platform;
        std::vector<double> xs;  // rating, Facebook, Twitter, leaderboard; 0: not shown
    };
    for (const Case& c : {Case{"iPhone OS", {80, 133, 186, 240}}, Case{"Android", {160, 0, 0, 0}},
                          Case{"Linux", {80, 0, 0, 240}}}) {
        SCOPED_TRACE(c.platform);
        TestGame g({.platformName = c.platform});
        win(g, "3");
        const auto& p = *g.level().gameOverPanel();
        ASSERT_TRUE(p.shareTab);
        // Positions and alpha are final values, so the slide has to finish before they are read.
        g.harness.runFor(600);
        const LevelScene::ButtonPtr buttons[] = {p.rating, p.facebook, p.twitter, p.leaderboard};
        for (std::size_t i = 0; i < 4; ++i) {
            if (c.xs[i] == 0) {
                EXPECT_FALSE(buttons[i]) << i;
                continue;
            }
            ASSERT_TRUE(buttons[i]) << i;
            EXPECT_DOUBLE_EQ(buttons[i]->x, c.xs[i]);
            EXPECT_DOUBLE_EQ(buttons[i]->y, 332);
            EXPECT_EQ(buttons[i]->alpha, 1);
        }
        EXPECT_DOUBLE_EQ(p.shareTab->y, 332);
        EXPECT_EQ(p.shareTab->alpha, 1);
        // The strip starts under the panel picture.
        auto& hud = *g.level().hudGroup();
        // Child order in the group decides what covers what: rating below panel below menu. Were
        // the strip above the panel, it would slide out over the picture.
        EXPECT_LT(*hud.indexOf(*p.rating), *hud.indexOf(*p.panel));
        EXPECT_LT(*hud.indexOf(*p.panel), *hud.indexOf(*p.menu));
    }
}

// Level 12 ties the number to three places at once: the board name, the event prefix and the
// shared message. The share file has to exist before the win, since the panel reads the switch
// when it is built.
TEST(GameOver, WithSharingOffTheStripHasNoTabAndEachShareButtonActsOnceButTheBoardEveryTime) {
    TestGame g;
    g.writeFile("share.dat", "0");
    win(g, "12");
    const auto& p = *g.level().gameOverPanel();
    EXPECT_FALSE(p.shareTab);
    g.harness.runFor(600);
    for (int i = 0; i < 2; ++i) g.tapOn(*p.rating);
    // Two taps but one address: the rating button is spent after its first use. On the default
    // Linux platform the address is the market one from the test deployment.
    EXPECT_EQ(g.harness.openedUrls(), std::vector<std::string>{"https://market.example/review"});
    for (int i = 0; i < 2; ++i) {
        // The dashboard must be closed before the next round, or the second tap would land on it
        // instead of the leaderboard button.
        g.tapOn(*p.leaderboard);
        ASSERT_TRUE(g.runtime().dashboard()->isOpen());
        g.harness.tap(160, 240);  // a tap anywhere closes the dashboard
    }
    const auto dashboards = callsOf(g, "dashboard");
    ASSERT_EQ(dashboards.size(), 2u);
    EXPECT_EQ(dashboards[0].page, "highscore");
    EXPECT_EQ(dashboards[0].board, "board12");
    EXPECT_EQ(std::count(g.events().begin(), g.events().end(), "level12.rating"), 1);
    EXPECT_EQ(std::count(g.events().begin(), g.events().end(), "level12.openfeint"), 2);
    const std::string clock = g.level().formatScore(g.level().gameScore());
    EXPECT_EQ(g.level().shareMessage(), "Just did level 12 in time: " + clock + " on NIMBET ZINDLES");
}

// Minutes wrap at 60, but for the hour limit itself, which a win can reach.
TEST(GameOver, TheClockShowsMinutesAndSecondsOfTheDuration) {
    TestGame g;
    g.open("level2");
    // 3600 gives 60:00 although 3601 is 60 minutes and 1 second and wraps to 00:01; 7200 is 120
    // minutes and wraps to 00:00. Values that are not finite read as zero time.
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"},    {83, "01:23"},   {125, "02:05"},          {3599, "59:59"},         {3600, "60:00"},
        {3601, "00:01"}, {3661, "01:01"}, {7200, "00:00"},         {std::nan(""), "00:00"}, {HUGE_VAL, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(g.level().formatScore(seconds), text) << seconds;
}

// The stored text is the input and the win's own time the rival. A stored 1 survives because the
// clock runs through the reveal of a second and a half, so the win takes at least one whole second
// and cannot beat it; 5000 is beyond what a win can reach and is replaced.
TEST(GameOver, ABetterTimeIsStoredAndPostedAndZeroMeansNone) {
    struct Case {
        const char* stored;  // nullptr: no file
        bool replaced;
    };
    // A damaged file is no best time: the win replaces it. Times are whole
    // seconds, so a fraction is as damaged as nan.
    for (const Case c : {Case{nullptr, true}, Case{"0", true}, Case{"5000", true}, Case{"1", false}, Case{"nan", true},
                         Case{"inf", true}, Case{"-5", true}, Case{"-99999999999999999999", true},
                         Case{"0.5", true}, Case{"4e-320", true}, Case{"2.5", true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        TestGame g;
        if (c.stored) g.writeFile("level37.bestscore.dat", c.stored);
        win(g, "37");
        auto& level = g.level();
        const auto posts = callsOf(g, "post");
        // Read after the win, so it is the new time when the file was replaced and the old one
        // when it was kept; the panel's line must agree with it in both cases.
        const std::string best = level.formatScore(level.bestScore());
        EXPECT_EQ(g.sawEvent("level37.bestscore"), c.replaced);
        if (c.replaced) {
            EXPECT_EQ(level.bestScore(), level.gameScore());
            EXPECT_EQ(g.file("level37.bestscore.dat"), foundation::numberText(level.gameScore()));
            ASSERT_EQ(posts.size(), 1u);
            EXPECT_EQ(posts[0].board, "board37");
            EXPECT_EQ(posts[0].score, static_cast<std::int64_t>(level.gameScore()));
            EXPECT_EQ(posts[0].text, best);
        } else {
            // A time that is no better leaves the file's text untouched and posts nothing.
            EXPECT_EQ(g.file("level37.bestscore.dat"), c.stored);
            EXPECT_TRUE(posts.empty());
        }
        const auto& line = dynamic_cast<controls::RetinaText&>(*level.gameOverPanel()->bestLine);
        EXPECT_EQ(line.text(), "Best Time This Level: " + best);
    }
}

// One game plays several wins in a row, so the unlock calls add up over the whole test. List
// entries are zero-based: level 6 is entry 5.
TEST(GameOver, TheFirstWinOfALevelIsRecordedOnceAndUnlocksItsAchievement) {
    TestGame g;
    win(g, "6");
    auto states = foundation::explode(",", g.file("achievement.dat").value_or("")).value();
    ASSERT_EQ(states.size(), 122u);
    EXPECT_EQ(states[5], "1");
    EXPECT_EQ(std::count(states.begin(), states.end(), "1"), 1);
    ASSERT_EQ(callsOf(g, "unlock").size(), 1u);
    EXPECT_EQ(callsOf(g, "unlock")[0].achievement, "ach1");

    auto restart = g.level().gameOverPanel()->restart;
    g.tapOn(*restart);
    // Restart goes through the loading scene; this wait lets the level start again before pick()
    // does its own waiting for the toolbar.
    g.harness.runFor(600);
    g.pick(0);
    g.guessRight();
    EXPECT_EQ(callsOf(g, "unlock").size(), 1u) << "a second win unlocks nothing";

    win(g, "7");
    states = foundation::explode(",", g.file("achievement.dat").value_or("")).value();
    // The win is recorded in the list even where the level has no achievement to unlock.
    EXPECT_EQ(states[6], "1");
    EXPECT_EQ(callsOf(g, "unlock").size(), 1u) << "level 7 has no achievement";

    win(g, "50");
    EXPECT_EQ(callsOf(g, "unlock").back().achievement, "ach10");
    EXPECT_FALSE(g.level().gameOverPanel()->next) << "the last level has no Next";
    const auto levels = foundation::explode(",", g.file("levels.dat").value_or("")).value();
    EXPECT_EQ(levels[49], "1");
    // Winning a level normally opens the following entry with -1; entry 50 would be level 51, so
    // it keeps its 0.
    EXPECT_EQ(levels[50], "0") << "no entry past the last level is opened";
}

// Android has no leaderboard here, yet the best time is still saved: the local file does not
// depend on posting.
TEST(GameOver, WithoutTheLeaderboardNoAchievementIsKeptAndNoScorePosted) {
    TestGame g({.platformName = "Android"});
    win(g, "6");
    EXPECT_FALSE(g.file("achievement.dat"));
    EXPECT_TRUE(callsOf(g, "post").empty());
    EXPECT_TRUE(g.file("level6.bestscore.dat"));
}

}  // namespace
}  // namespace nz::game::testing
