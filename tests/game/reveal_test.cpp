// The last moments of an attempt: a right guess just before the hour limit
// reveals the shape and wins, showing the whole hour; a pause, a suspend, a
// pick or a toolbar tab held during the reveal or through a time-out leaves
// only the panel leading on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "controls/retina_text.h"
#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"

namespace nz::game::testing {
namespace {

using platform::display::TouchPhase;

struct Meddle {
    const char* what;
    std::function<void(TestGame&)> before;  // while the attempt ends
    std::function<void(TestGame&)> after;   // once the panel is up
};

platform::display::Point tab(TestGame& g) { return {160, g.level().toolbar().closedY() + 145 + 35 / 2.0}; }

void tapPause(TestGame& g) { g.harness.tap(280, 480 - 145); }
void suspend(TestGame& g) {
    g.runtime().system().queueEvent(platform::system::SystemEventType::Suspend);
    g.harness.step(1);
}
void pickFromTab(TestGame& g) {
    g.harness.tap(tab(g).x, tab(g).y);
    g.harness.runFor(600);
    g.harness.tap(TestGame::toolPoint(1).x, TestGame::toolPoint(1).y);
}
void holdTab(TestGame& g) { g.harness.touch(TouchPhase::Began, tab(g).x, tab(g).y); }
void releaseTab(TestGame& g) { g.harness.touch(TouchPhase::Ended, tab(g).x, tab(g).y); }
void nothing(TestGame&) {}

// Plays level 2 from a pick of its first zindle until the clock shows `elapsed`.
void playUntil(TestGame& g, std::int64_t elapsed) {
    g.open("level2");
    g.pick(0);
    g.harness.runFor(600);
    // Early in a wall-clock second, so that one frame does not cross into the next.
    while (std::fmod(g.runtime().time().now(), 1000.0) > 300) g.harness.step(1);
    g.advanceWallClock(elapsed - (g.runtime().time().wallClock() - g.level().clock().startTime()));
    g.harness.step(1);
    ASSERT_EQ(g.level().gameScore(), static_cast<double>(elapsed));
}

// Over, only the panel leads on: no pause shade or menu, the picked kind
// still the one in play, and the panel's Menu answers.
void expectOnlyThePanelLeadsOn(TestGame& g, const char* result) {
    auto& level = g.level();
    ASSERT_TRUE(level.gameOverPanel());
    EXPECT_EQ(std::count(g.events().begin(), g.events().end(), std::string("level2.") + result), 1);
    EXPECT_FALSE(level.gameIsActive());
    EXPECT_FALSE(level.shadeRect());
    EXPECT_FALSE(level.pauseMenuButton()->isVisible);
    EXPECT_EQ(level.zindle(), g.record().zindles[0]) << "no pick once the attempt is decided";
    g.harness.tap(40, 480 - 145);
    EXPECT_TRUE(g.runtime().alerts().open().empty()) << "no pause menu over the panel";
    g.harness.runFor(600);
    auto menu = level.gameOverPanel()->menu;
    g.tapOn(*menu);
    EXPECT_TRUE(g.sawEvent("level2.menu")) << "the panel's Menu takes the touch";
}

TEST(Reveal, ARightGuessAtTheLastSecondWinsWhateverHappensDuringTheReveal) {
    for (const Meddle& m : {Meddle{"nothing", nothing, nothing}, Meddle{"pause", tapPause, nothing},
                            Meddle{"suspend", suspend, nothing}, Meddle{"a pick", pickFromTab, nothing},
                            Meddle{"a held tab", holdTab, releaseTab}}) {
        SCOPED_TRACE(m.what);
        TestGame g;
        playUntil(g, 3599);
        g.tapCandidate(g.answerIndex());
        g.harness.runFor(300);
        m.before(g);
        g.advanceWallClock(2);  // the reveal runs past the hour
        g.harness.runFor(1500);
        auto& level = g.level();
        EXPECT_EQ(level.hiddenObject().rotate()->alpha, 0) << "the ring stays gone";
        EXPECT_EQ(g.file("level2.timepenalty.dat"), "0");
        EXPECT_EQ(g.file("level2.bestscore.dat"), "3600") << "no more than the hour on the clock";
        // The whole hour wherever the time is shown or posted, not a clock gone round.
        g.harness.runFor(600);
        EXPECT_EQ(level.scoreText()->text(), "Time: 60:00");
        const auto& best = static_cast<const platform::display::Text&>(*level.gameOverPanel()->bestLine);
        EXPECT_EQ(best.text(), "Best Time This Level: 60:00");
        EXPECT_EQ(level.shareMessage(), "Just did level 2 in time: 60:00 on NIMBET ZINDLES");
        const auto& posts = g.runtime().recordingServices()->leaderboard.calls();
        ASSERT_FALSE(posts.empty());
        EXPECT_EQ(posts.back().text, "60:00");
        EXPECT_EQ(posts.back().score, 3600);
        m.after(g);
        expectOnlyThePanelLeadsOn(g, "win");
    }
}

TEST(Reveal, ATimeOutLeavesOnlyThePanelWhateverIsPressedThroughIt) {
    for (const Meddle& m : {Meddle{"pause", nothing, tapPause}, Meddle{"suspend", nothing, suspend},
                            Meddle{"a pick", nothing, pickFromTab}, Meddle{"a held tab", holdTab, releaseTab}}) {
        SCOPED_TRACE(m.what);
        TestGame g;
        playUntil(g, 3600);
        m.before(g);
        g.advanceWallClock(1);
        g.harness.step(1);
        ASSERT_TRUE(g.level().gameOverPanel());
        m.after(g);
        expectOnlyThePanelLeadsOn(g, "lose");
    }
}

}  // namespace
}  // namespace nz::game::testing
