// The level's parts on their own, with no level: each made on the bare
// foundation with stand-ins for what the level answers, to show what each
// reports and that it acts only when told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/retina_text.h"
#include "game/candidate_bar.h"
#include "game/game_over_panel.h"
#include "game/toolbar.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "tests/support/whole_game.h"

namespace nz::game::testing {
namespace {

// The game built up to its foundation, with no level running, plus shorthands for the two services
// that the parts below are given.
struct Bare : support::WholeGame {
    Bare() : WholeGame({.build = support::Build::Foundation}) {}
    platform::display::Display& display() { return runtime().display(); }
    platform::time::Time& time() { return runtime().time(); }
};

TEST(PartsAlone, TheToolbarReportsEveryPickAndItsTabAsksOnlyWhileInPlay) {
    Bare g;
    std::vector<std::size_t> picks;
    std::vector<bool> asks;
    bool inPlay = false;
    // The tab's callback has to reach the bar, which does not exist yet while its definition is
    // being written. The pointer is filled in right after construction, before any touch is sent.
    Toolbar* self = nullptr;
    Toolbar bar({.display = g.display(),
                 .time = g.time(),
                 .input = g.runtime().input(),
                 .onPick = [&](std::size_t i) { picks.push_back(i); },
                 // Answered as the level answers it: the strip opens or closes.
                 .onTab =
                     [&](bool open) {
                         asks.push_back(open);
                         if (open) self->open();
                         else self->close([] {});
                     },
                 .inPlay = [&] { return inPlay; }});
    self = &bar;
    bar.create({"rope", "chains", "bullets"});
    EXPECT_DOUBLE_EQ(bar.group()->y, -180) << "made above the screen";
    // The bar is 145 points high, so at -125 its lowest 20 remain in view. The tab adds 35 below
    // it, and 145 + 35 = 180 is why a start at -180 hides both.
    EXPECT_DOUBLE_EQ(bar.closedY(), -125) << "without the advert strip, 20 points of the bar stay";
    bar.open();
    g.harness.runFor(600);

    // The tools' centres are 80 points apart, at x 85, 165 and 245. Tool 2 is tapped twice to show
    // that repeating a pick is reported again.
    for (std::size_t i : {2u, 0u, 2u}) g.harness.tap(85.0 + 80.0 * static_cast<double>(i), 92.5);
    EXPECT_EQ(picks, (std::vector<std::size_t>{2, 0, 2}));
    EXPECT_DOUBLE_EQ(bar.group()->y, 0) << "a pick moves nothing until the level says so";

    bar.showTab();
    // The middle of the tab with the bar open, 162.5. With the bar closed the same spot lies at
    // -125 + 162.5 = 37.5.
    const double openTab = 145 + 35 / 2.0;
    g.harness.tap(160, openTab);
    EXPECT_TRUE(asks.empty()) << "out of play the tab asks nothing";
    // A refused tap must not keep the touch focus either, or later touches would go to the tab.
    EXPECT_EQ(g.runtime().input().focus(), nullptr);

    inPlay = true;
    g.harness.tap(160, openTab);
    EXPECT_EQ(asks, std::vector<bool>{false}) << "open, it asks to close once: its tap finds the close under way";
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(bar.group()->y, -125);
    EXPECT_FALSE(bar.tabPressed());
    g.harness.tap(160, -125 + openTab);
    ASSERT_FALSE(asks.empty());
    EXPECT_TRUE(asks.back()) << "closed, it asks to open";
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(bar.group()->y, 0);
    EXPECT_EQ(g.runtime().input().focus(), nullptr) << "the tab lets its touch go";
}

TEST(PartsAlone, TheCandidateBarShowsTheOrderItIsGivenAndAPressedButtonReportsNoMore) {
    Bare g;
    std::vector<std::size_t> guesses;
    CandidateBar bar({.display = g.display(),
                      .time = g.time(),
                      .random = g.foundation->random(),
                      .settings = g.foundation->settings(),
                      .prompt = "Which one?",
                      .onGuess = [&](std::size_t i) { guesses.push_back(i); }});
    const std::vector<std::string> order{"heart", "star", "circle"};
    bar.create(order, false);
    ASSERT_EQ(bar.buttons().size(), 3u);
    // The bar is given a source of random numbers, yet it must leave the order alone, since a
    // guess is reported as an index into that order.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(bar.buttons()[i].shape, order[i]);
    bar.slide(true);
    g.harness.runFor(600);

    const auto at = [](std::size_t i) { return 85.0 + 80.0 * static_cast<double>(i); };
    g.harness.tap(at(1), 420);
    // The second tap is reported too, because the bar does not mark a button by itself.
    g.harness.tap(at(1), 420);
    EXPECT_EQ(guesses, (std::vector<std::size_t>{1, 1})) << "reported until the level takes it";
    EXPECT_FALSE(bar.buttons()[1].touched);
    // Stands in for the level accepting the guess: it marks the button as touched and returns its
    // shape. From then on that button is silent, while its neighbour still reports.
    EXPECT_EQ(bar.press(1), "star");
    g.harness.tap(at(1), 420);
    g.harness.tap(at(2), 420);
    EXPECT_EQ(guesses, (std::vector<std::size_t>{1, 1, 2}));
    EXPECT_TRUE(bar.buttons()[1].touched);
    EXPECT_FALSE(bar.buttons()[2].touched);
}

TEST(PartsAlone, TheGameOverPanelLaysOutWhatTheAttemptCameToAndReportsEachRelease) {
    using Button = GameOverPanel::Button;
    Bare g;
    auto layer = g.display().newGroup();
    std::vector<Button> released;
    // Builds the definition for either outcome. The one flag turns on every optional part, so a
    // lost game leaves just the menu and restart buttons.
    auto def = [&](bool won) {
        return GameOverPanel::Def{.display = g.display(),
                                  .time = g.time(),
                                  .input = g.runtime().input(),
                                  .settings = g.foundation->settings(),
                                  .title = won ? "Correct!" : "Wrong!",
                                  .levelLabel = "LEVEL 7",
                                  .won = won,
                                  .hasNext = won,
                                  .shareTab = won,
                                  .social = won,
                                  .leaderboard = won,
                                  .onRelease = [&](Button b) { released.push_back(b); }};
    };
    {
        // The inner block ends this panel's life before the layer is emptied and the second panel
        // is built on it.
        GameOverPanel lost(def(false), *layer);
        const auto& p = lost.objects();
        ASSERT_TRUE(p.menu && p.restart);
        // Buttons in this row are 72 points apart and the start depends on how many there are: two
        // begin at 120, three begin at 85.
        EXPECT_DOUBLE_EQ(p.menu->x, 120);
        EXPECT_DOUBLE_EQ(p.restart->x, 192);
        EXPECT_FALSE(p.next || p.shareTab || p.rating || p.facebook || p.twitter || p.leaderboard);
        // The cast is to a reference, so a title of another type throws and fails the test.
        EXPECT_EQ(dynamic_cast<controls::RetinaText&>(*p.title).text(), "Wrong!");
        // There is no line for the best time until showBest is called.
        EXPECT_FALSE(p.bestLine);
        lost.showBest("Best: 00:00");
        ASSERT_TRUE(p.bestLine);
        EXPECT_EQ(layer->children().back(), p.bestLine) << "on top of the layer";
        EXPECT_DOUBLE_EQ(p.bestLine->y, 390);
    }
    layer->removeChildren();

    GameOverPanel won(def(true), *layer);
    const auto& p = won.objects();
    // The buttons are expected to be fully opaque below, so any fade-in is given time to finish
    // first.
    g.harness.runFor(600);
    const std::pair<GameOverPanel::ButtonPtr, double> row[] = {
        {p.menu, 85}, {p.restart, 157}, {p.next, 229}, {p.rating, 80}, {p.facebook, 133}, {p.twitter, 186},
        {p.leaderboard, 240}, {p.shareTab, 160}};
    for (const auto& [b, x] : row) {
        ASSERT_TRUE(b);
        EXPECT_DOUBLE_EQ(b->x, x);
        EXPECT_EQ(b->alpha, 1) << x;
    }
    EXPECT_DOUBLE_EQ(p.rating->y, 332);
    EXPECT_DOUBLE_EQ(p.menu->y, 270);
    EXPECT_TRUE(released.empty()) << "nothing is reported before a release";

    // Ten taps in two rounds lead to five reports. The first round gives rating, leaderboard, menu
    // and next, and the second adds only the leaderboard.
    for (int i = 0; i < 2; ++i)
        for (const auto& b : {p.rating, p.leaderboard, p.shareTab, p.menu, p.next}) g.tapOn(*b);
    EXPECT_EQ(released, (std::vector<Button>{Button::Rating, Button::Leaderboard, Button::Menu, Button::Next,
                                             Button::Leaderboard}))
        << "the leaderboard on every release, the others once, the tab never";
}

}  // namespace
}  // namespace nz::game::testing
