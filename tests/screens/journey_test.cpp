// Level after level as a player goes: a level won and left by Next, one lost
// and left by Restart, one left by Menu for another level. On each new level
// a particle kind must put its particles on the screen and a jointed or
// falling kind its moving instruments.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/game_level.h"
#include "game/level_scenes.h"
#include "game/level_table.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

game::GameLevel& level(TestMenus& m) {
    auto* module = dynamic_cast<game::LevelSceneModule*>(m.runtime().scenes().current());
    if (module == nullptr || module->level() == nullptr) throw std::runtime_error("no level is open");
    return *module->level();
}

// Picks zindle i from the toolbar: open at a level's start, else through its tab.
void pick(TestMenus& m, std::size_t i) {
    m.harness.runFor(600);
    auto& l = level(m);
    if (!l.zindle().empty()) {
        m.harness.tap(160, l.toolbar().closedY() + 145 + 35 / 2.0);
        m.harness.runFor(600);
    }
    m.harness.tap(85 + 80 * static_cast<double>(i), 92.5);
}

// Guesses right or wrong and waits for the panel.
const game::GameOverPanel::Objects& guess(TestMenus& m, bool right) {
    auto& l = level(m);
    std::size_t answer = 0;
    while (l.candidateBar().buttons()[answer].shape != l.record()->correctShape) ++answer;
    const std::size_t i = right ? answer : (answer + 1) % l.candidateBar().buttons().size();
    m.harness.tap(85 + 80 * static_cast<double>(i), 420);
    m.harness.runFor(2200);
    if (!l.gameOverPanel()) throw std::runtime_error("no game-over panel");
    return *l.gameOverPanel();
}

void press(TestMenus& m, const std::shared_ptr<platform::widgets::Button>& button) {
    ASSERT_TRUE(button);
    m.tapOn(*button);
}

bool onScreen(const display::DisplayObject& o) {
    const auto b = o.contentBounds();
    return o.isVisible && o.alpha > 0 && b.xMax > 0 && b.xMin < 320 && b.yMax > 0 && b.yMin < 480;
}

// The particles of the kit that show on the screen.
std::size_t particlesOnScreen(TestMenus& m) {
    std::size_t n = 0;
    for (const auto& p : m.runtime().particles().snapshot())
        if (p.object && onScreen(*p.object)) ++n;
    return n;
}

// The instruments with bodies on the screen (the hidden object and floor aside) and how many moved.
std::pair<std::size_t, std::size_t> instrumentsOnScreenAndMoving(TestMenus& m) {
    auto& l = level(m);
    auto& physics = m.runtime().physics();
    auto instruments = m.all([&](const display::DisplayObject& o) {
        return &o != l.hiddenObject().target().get() && &o != l.hiddenObject().barrier().get() && physics.body(o) && onScreen(o) &&
               o.parent() == l.playerGroup().get();
    });
    std::vector<display::Point> before;
    for (const auto& o : instruments) before.push_back({o->x, o->y});
    m.harness.runFor(300);
    std::size_t moved = 0;
    for (std::size_t i = 0; i < instruments.size(); ++i)
        if (std::hypot(instruments[i]->x - before[i].x, instruments[i]->y - before[i].y) > 0.5) ++moved;
    return {instruments.size(), moved};
}

// On the level now open: zindle `particles` shows particles, then zindle `bodies` moving instruments.
void expectTheLevelPlays(TestMenus& m, const std::string& scene, std::size_t particles, std::size_t bodies) {
    ASSERT_EQ(m.current(), scene);
    pick(m, particles);
    m.harness.runFor(1500);
    EXPECT_GT(particlesOnScreen(m), 0u) << level(m).zindle() << " puts its particles on the screen";
    pick(m, bodies);
    m.harness.runFor(700);
    const auto [shown, moving] = instrumentsOnScreenAndMoving(m);
    EXPECT_GT(shown, 0u) << level(m).zindle() << " shows its instruments";
    EXPECT_GT(moving, 0u) << level(m).zindle() << " moves them";
}

TEST(Journey, AWonLevelLeftByNextPlaysTheNextLevelInFull) {
    TestMenus m;
    m.open("level2");
    pick(m, 1);  // STAR
    press(m, guess(m, true).next);
    expectTheLevelPlays(m, "level3", 0, 2);  // RAIN, then BURGER
}

TEST(Journey, ALostLevelLeftByRestartPlaysAgainInFull) {
    TestMenus m;
    m.open("level2");
    pick(m, 1);  // STAR
    press(m, guess(m, false).restart);
    m.harness.runFor(700);  // through the loading scene
    expectTheLevelPlays(m, "level2", 1, 0);  // STAR, then ROPE
}

TEST(Journey, ALevelLeftByMenuForAnotherLevelPlaysThatOneInFull) {
    TestMenus m;
    m.writeFile("levels.dat", "1,1,1,1,-1");
    m.open("level2");
    pick(m, 1);  // STAR
    press(m, guess(m, false).menu);
    ASSERT_EQ(m.current(), "mainmenu");
    m.harness.runFor(1100);  // the wheel opens
    const double a = 2 * 30.0 * std::numbers::pi / 180;  // slot 3: level 5
    m.harness.tap(160 + 107.5 * std::sin(a), 220 - 107.5 * std::cos(a));
    m.harness.runFor(600);
    expectTheLevelPlays(m, "level5", 0, 1);  // BUBBLES, then DUCK
}

}  // namespace
}  // namespace nz::screens::testing
