// The level base around play: the pause menu and its alert, the app's
// suspend, exit and low-memory events, the player's sound choice and the
// teardown of the layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/settings.h"
#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"

namespace nz::game::testing {
namespace {

using platform::audio::RecordingAudio;
using platform::system::SystemEventType;

// Queues the event and runs one step, because a queued event reaches the level when the harness
// steps and not at the call itself.
void suspend(TestGame& g) {
    g.runtime().system().queueEvent(SystemEventType::Suspend);
    g.harness.step(1);
}

// Level 2 with its first zindle picked, paused from its button a moment later.
GameLevel& pausedInPlay(TestGame& g) {
    // The returned reference points into the game passed in, so it may be used while that game
    // lives and this level stays open.
    auto& level = g.openAndPick("level2", 0);
    // The pause button is not shown while the toolbar is open, so the toolbar gets time to close
    // after the pick before the button is tapped.
    g.harness.runFor(600);
    g.tapOn(*level.pauseButton());
    return level;
}

TEST(LevelBase, ThePauseMenuAsksFirstCancelKeepsThePauseAndYesLeavesForTheMenu) {
    TestGame g;
    auto& level = pausedInPlay(g);
    ASSERT_FALSE(level.gameIsActive());
    g.tapOn(*level.pauseMenuButton());
    auto open = g.runtime().alerts().open();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].title, "Are You Sure?");
    EXPECT_EQ(open[0].message, "Your current game will end.");
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"Yes", "Cancel"}));

    // Answers count from 1 in the order of the button list, so 2 is Cancel and the later 1 is Yes.
    // The step after each answer lets the level act on it.
    g.runtime().alerts().answer(2);
    g.harness.step(1);
    EXPECT_FALSE(level.gameIsActive());
    EXPECT_TRUE(level.shadeRect());
    EXPECT_TRUE(level.pauseMenuButton()->isVisible);
    // The recorded answer has to survive Cancel. This check also gives meaning to the later one,
    // which expects Yes to clear it.
    EXPECT_TRUE(g.record().correctShape);

    g.tapOn(*level.pauseMenuButton());
    g.runtime().alerts().answer(1);
    g.harness.step(1);
    // No menu scene is registered in this game, so the refusal line is the evidence that Yes asked
    // for the menu.
    EXPECT_TRUE(g.sawLine("Scene \"mainmenu\" does not exist"));
    EXPECT_FALSE(g.record().correctShape) << "leaving clears the answer";
    // The two bodies that remain are the level's own object and floor, which are still there
    // because the change to the menu was refused.
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u) << "the zindle is torn down";
}

TEST(LevelBase, ASuspendPausesOnlyAnActiveLevelWithItsPauseButtonShown) {
    TestGame g;
    g.open("level2");
    g.harness.runFor(600);
    auto& level = g.level();
    suspend(g);  // the toolbar is open: no pause button
    EXPECT_TRUE(level.gameIsActive());
    EXPECT_FALSE(level.shadeRect());

    // Picking a tool closes the toolbar and brings up the pause button, so the same event that did
    // nothing above now pauses.
    g.pick(0);
    g.harness.runFor(600);
    suspend(g);
    EXPECT_FALSE(level.gameIsActive());
    ASSERT_TRUE(level.shadeRect());
    EXPECT_EQ(level.shadeRect()->alpha, 0.5);
    EXPECT_TRUE(level.pauseButton()->isVisible);
    EXPECT_TRUE(level.pauseMenuButton()->isVisible);
    EXPECT_FALSE(g.sawEvent("level2.pause")) << "a suspend logs no pause";
    // Coming back to the app must not restart play by itself. The level stays paused through the
    // Resume event until the button is tapped.
    g.runtime().system().queueEvent(SystemEventType::Resume);
    g.harness.step(1);
    EXPECT_FALSE(level.gameIsActive()) << "the player resumes";
    g.tapOn(*level.pauseButton());
    EXPECT_TRUE(level.gameIsActive());
    EXPECT_FALSE(level.shadeRect());
}

// Each case brings a new game to one moment of play, sends the way-back key and compares what
// changed with what a tap on the pause button would have done there.
TEST(LevelBase, EscapePressesThePauseButtonOnlyWhereAFingerCould) {
    auto inPlay = [](TestGame& g) {
        g.pick(0);
        g.harness.runFor(600);
    };
    // One moment of play: reach drives a freshly opened scene to it, and pressed says whether the
    // key should count there.
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(TestGame&)> reach;
        bool pressed;  // pauses or resumes, as a finger on the button does
    };
    const Case cases[] = {
        {"in play", "level2", inPlay, true},
        {"paused", "level2",
         [&](TestGame& g) {
             inPlay(g);
             g.tapOn(*g.level().pauseButton());
         },
         true},
        {"the toolbar open at the start", "level2", [](TestGame& g) { g.harness.runFor(600); }, false},
        {"the reveal", "level2",
         [&](TestGame& g) {
             inPlay(g);
             // The wait after the right answer is just 300 ms, so that the key arrives while the
             // reveal is still running.
             g.tapCandidate(g.answerIndex());
             g.harness.runFor(300);
         },
         false},
        {"the game-over panel", "level2",
         [&](TestGame& g) {
             inPlay(g);
             // A wrong guess ends the game, and a full second gives the panel time to be up before
             // the key comes.
             g.tapCandidate(g.wrongIndex());
             g.harness.runFor(1000);
         },
         false},
        {"level 1's help overlay", "level1", [](TestGame& g) { g.harness.runFor(600); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.open(c.scene);
        c.reach(g);
        auto& level = g.level();
        // The event name carries the level's own name, for example level2.pause, so the one loop
        // serves both scenes.
        const std::string pause = "level" + level.levelName() + ".pause";
        auto pauses = [&] { return std::count(g.events().begin(), g.events().end(), pause); };
        // State and counts are taken after reach has run, because getting there can itself pause
        // and click. In the paused case the button has already been tapped once, so only the
        // difference made by the key is compared.
        const bool wasActive = level.gameIsActive();
        const auto pausesBefore = pauses();
        const int clicks = g.playsOf("tapsound_ogg.ogg");
        g.runtime().input().queueWayBack();
        g.harness.step(1);
        // A counted press flips the state: in play goes from active to paused, and paused goes
        // back to active. In the other cases the state stays as it was.
        EXPECT_EQ(level.gameIsActive(), c.pressed ? !wasActive : wasActive);
        // Resuming also logs the pause event, so the paused case expects one more just as the case
        // in play does.
        EXPECT_EQ(pauses(), pausesBefore + (c.pressed ? 1 : 0));
        EXPECT_EQ(g.playsOf("tapsound_ogg.ogg"), clicks + (c.pressed ? 1 : 0));
        // The shade is there after a press that paused. A press that resumed has taken it away,
        // and the refused cases never had one.
        EXPECT_EQ(level.shadeRect() != nullptr, c.pressed && wasActive);
    }
}

TEST(LevelBase, LowMemoryPrintsOneLineAndExitEndsTheProcessOnlyOnADevice) {
    TestGame g;
    g.open("level2");
    g.runtime().system().queueEvent(SystemEventType::LowMemory);
    g.harness.step(1);
    EXPECT_TRUE(g.sawLine("Memory warning"));
    // The warning is no more than a printed line: play goes on without a pause.
    EXPECT_TRUE(g.level().gameIsActive());

    // The environment is set before each Exit event because the outcome depends on it. The
    // simulator goes first, while the list of exit codes is still empty, and the device then adds
    // exactly one code, 0.
    g.runtime().system().setEnvironment("simulator");
    g.runtime().system().queueEvent(SystemEventType::Exit);
    g.harness.step(1);
    EXPECT_TRUE(g.harness.exitCodes().empty());
    g.runtime().system().setEnvironment("device");
    g.runtime().system().queueEvent(SystemEventType::Exit);
    g.harness.step(1);
    EXPECT_EQ(g.harness.exitCodes(), std::vector<int>{0});
}

TEST(LevelBase, WithEffectsOffNoClickWinOrLoseSoundPlaysAndNoEffectChannelIsStopped) {
    TestGame g;
    // The choice is stored before the level is opened, so the level starts with effects already
    // off.
    g.writeFile("sfx.dat", "0");
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(600);
    EXPECT_FALSE(level.doSfx());
    EXPECT_FALSE(level.doMusic()) << "a level plays no music of its own";
    // The two taps pause and then resume. Both would click with effects on, and play has to be
    // active again for the wrong guess below to count.
    g.tapOn(*level.pauseButton());
    g.tapOn(*level.pauseButton());
    g.tapCandidate(g.wrongIndex());
    const auto& s = g.foundation->settings();
    EXPECT_EQ(g.playsOf(s.CLICK_SOUND), 0);
    EXPECT_EQ(g.playsOf(s.LOSE_SOUND), 0);
    // Forgets the calls made so far, so that what follows looks at Restart alone.
    g.audio().clearCalls();
    auto restart = level.gameOverPanel()->restart;
    g.tapOn(*restart);
    // This loop would also pass with no stop calls at all. The check on release calls after it
    // shows that Restart really reached the audio.
    for (const auto& call : g.audio().callsOf(RecordingAudio::Op::stop))
        EXPECT_NE(call.channel, s.LEVEL_SFX_AUDIO_CHANNEL);
    EXPECT_FALSE(g.audio().callsOf(RecordingAudio::Op::release).empty()) << "Restart releases the level's sounds";
}

TEST(LevelBase, TheLayersStandInOrderOnTheStageAndCleanEmptiesThem) {
    TestGame g;
    g.open("level2");
    auto& level = g.level();
    auto& stage = g.runtime().display().stage();
    // Holds each layer's place on the stage, gathered in the expected order from back to front. If
    // two layers were swapped, the sequence would no longer be sorted.
    std::vector<std::size_t> at;
    for (const auto& layer : {level.gameGroup(), level.playerGroup(), level.toolbar().group(), level.candidateBar().group(),
                              level.skyGroup(), level.hudGroup(), level.levelGroup()}) {
        // This has to hold before the next line, which uses the index without checking that one
        // was found.
        ASSERT_EQ(layer->parent(), &stage);
        at.push_back(*stage.indexOf(*layer));
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The layers hang directly on the stage, so the scene's own group stays empty.
    EXPECT_EQ(level.sceneGroup()->numChildren(), 0u);
    EXPECT_GT(level.playerGroup()->numChildren(), 0u);
    EXPECT_EQ(level.levelGroup()->numChildren(), 0u);

    // These pointers keep the layers alive after their level is gone, so they can still be asked
    // for their children. The level reference above must not be used once level3 is open. The
    // level group is left out because it was already empty.
    std::vector<std::shared_ptr<platform::display::Group>> layers{level.gameGroup(), level.playerGroup(),
                                                                  level.toolbar().group(), level.candidateBar().group(),
                                                                  level.skyGroup(), level.hudGroup()};
    g.open("level3");
    for (const auto& layer : layers) EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u) << "only the new level's object and floor";
    // Counts timers for the whole runtime, so one left running by level 2 would show up here.
    EXPECT_EQ(g.runtime().time().activeTimers(), 0u);
}

TEST(LevelBase, WithFpsOnEveryLevelStartBringsTheMeterInFrontAndShowsIt) {
    TestGame g({.debug = {.FPS = true}});
    auto& stage = g.runtime().display().stage();
    // Two levels are opened in one game because each puts new layers on the stage, which would
    // cover a meter brought forward just once.
    for (const char* scene : {"level2", "level3"}) {
        g.open(scene);
        EXPECT_TRUE(g.meter->group()->isVisible);
        // The level group is the last in the layer order, so standing above it places the meter
        // above the other layers too.
        EXPECT_GT(*stage.indexOf(*g.meter->group()), *stage.indexOf(*g.level().levelGroup())) << scene;
    }
}

TEST(LevelBase, WhilePausedOrOverTheBarsUnderTheShadeStayStill) {
    TestGame g;
    auto& level = pausedInPlay(g);
    ASSERT_FALSE(level.gameIsActive());
    // Even the right answer must count for nothing during a pause, which shows in levels.dat not
    // being written.
    g.tapCandidate(g.answerIndex());
    EXPECT_FALSE(g.file("levels.dat"));
    // Aims at the middle of the tab, which begins 145 points down the bar and is 35 high.
    // Measuring from closedY keeps the aim true wherever the closed bar rests.
    g.harness.tap(160, level.toolbar().closedY() + 145 + 17.5);
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(level.toolbar().group()->y, level.toolbar().closedY()) << "the tab stays shut while paused";
    EXPECT_TRUE(g.runtime().physics().isPaused());

    g.tapOn(*level.pauseButton());
    g.tapCandidate(g.wrongIndex());
    ASSERT_TRUE(level.gameOverPanel());
    // The rope has been built before this point, so the count is kept and compared, not expected
    // to be zero. Tool 0 on level 2 is the rope, and another build would raise it.
    const auto builds = std::count(g.events().begin(), g.events().end(), "level2.zindle.rope");
    g.harness.tap(160, level.toolbar().closedY() + 145 + 17.5);
    g.harness.runFor(600);
    g.harness.tap(TestGame::toolPoint(0).x, TestGame::toolPoint(0).y);
    EXPECT_EQ(std::count(g.events().begin(), g.events().end(), "level2.zindle.rope"), builds)
        << "no zindle starts after the game is over";
    EXPECT_TRUE(g.runtime().physics().isPaused());
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u);
}

TEST(LevelBase, ABareSceneChangeStillEndsTheKind) {
    TestGame t;
    t.open("level3");
    t.pick(0);  // RAIN, whose loop plays on channel 5 while it is active
    // Gives the loop time to start. The assertion after it matters, because silence at the end
    // proves nothing if the rain was never heard.
    t.harness.runFor(1500);
    ASSERT_TRUE(t.audio().isPlaying(5));
    // No way out of the level ran: a script or a test just changes the scene.
    t.runtime().scenes().gotoScene("loadlevel");
    // The change of scene takes effect in this step, and the kind has to be ended along with it.
    t.harness.step(1);
    EXPECT_FALSE(t.audio().isPlaying(5)) << "the rain loop outlived its level";
    // The count is 0 here and not 2, because the loading scene brings no object or floor of its
    // own.
    EXPECT_EQ(t.runtime().physics().bodyCount(), 0u);
}

}  // namespace
}  // namespace nz::game::testing
