// The frame that opens a scene finds every picture it shows ready: what the
// next scene shows is read, and its textures made, while the last one still
// plays (the menu's wheel closing, the game-over panel up, the loading
// caption, the level in play for the way back), so the opening frame decodes
// no file and makes no texture.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <thread>

#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scenes/scenes.h"
#include "platform/widgets/button.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

// Every frame drawn; before each, what was asked for is waited on until its
// texture is made, as the frames of a real wait have time for.
class DrawnFrames {
public:
    explicit DrawnFrames(TestMenus& m) : m_(m), renderer_(*m.runtime().renderer()) {}

    // The textures made by the frame that changes to `scene` (0: it found all it draws ready).
    std::size_t madeOpening(const std::string& scene) {
        for (int f = 0; f < 600; ++f) {
            settle();
            const bool elsewhere = m_.current() != scene;
            const std::size_t before = renderer_.imageTexturesMade();
            frame();
            if (elsewhere && m_.current() == scene) return renderer_.imageTexturesMade() - before;
        }
        ADD_FAILURE() << "never opened " << scene << "; open: " << m_.current();
        return 0;
    }

    void tap(double x, double y) {
        m_.runtime().input().queueTouch(platform::display::TouchPhase::Began, x, y, 0);
        frame();
        m_.runtime().input().queueTouch(platform::display::TouchPhase::Ended, x, y, 0);
    }

    void runFor(double ms) {
        for (double t = 0; t < ms; t += platform::Runtime::kFrameMs) frame();
    }

private:
    void frame() {
        m_.harness.step(1);
        renderer_.draw(m_.runtime().display());
    }
    void settle() {
        for (int draws = 0; renderer_.texturesWarming() > 0 && draws < 100000; ++draws) {
            std::this_thread::yield();
            renderer_.draw(m_.runtime().display());
        }
    }

    TestMenus& m_;
    platform::render::Renderer& renderer_;
};

// Picks the level's second zindle and guesses; the panel is up after.
const game::GameOverPanel::Objects& playAndGuess(TestMenus& m, DrawnFrames& frames, bool right) {
    frames.runFor(600);  // the toolbar opens
    frames.tap(165, 92.5);
    frames.runFor(1500);
    auto* level = m.openLevel();
    if (level == nullptr) throw std::runtime_error("no level is open");
    std::size_t answer = 0;
    while (level->candidateBar().buttons()[answer].shape != level->record()->correctShape) ++answer;
    const std::size_t i = right ? answer : (answer + 1) % level->candidateBar().buttons().size();
    frames.tap(85 + 80 * static_cast<double>(i), 420);
    frames.runFor(2200);
    if (!level->gameOverPanel()) throw std::runtime_error("no game-over panel");
    return *level->gameOverPanel();
}

TEST(OpeningFrame, FindsEveryPictureReadyOnEachWayIntoALevelAndBack) {
    struct Way {
        const char* name;
        std::function<std::string(TestMenus&, DrawnFrames&)> go;  // does it; the scene it opens
    };
    const auto wheelSlot = [](int i) {
        const double a = (i - 1) * 30.0 * std::numbers::pi / 180;
        return platform::display::Point{160 + 107.5 * std::sin(a), 220 - 107.5 * std::cos(a)};
    };
    const Way ways[] = {
        {"the menu's wheel", [&](TestMenus& m, DrawnFrames& f) {
             m.open("mainmenu");
             f.runFor(1100);  // the wheel opens
             const auto slot = wheelSlot(3);  // level 5
             f.tap(slot.x, slot.y);
             return std::string("level5");
         }},
        {"Next", [](TestMenus& m, DrawnFrames& f) {
             m.open("level2");
             const auto& panel = playAndGuess(m, f, true);
             f.tap(panel.next->x, panel.next->y);
             return std::string("level3");
         }},
        {"Restart, through the loading scene", [](TestMenus& m, DrawnFrames& f) {
             m.open("level2");
             const auto& panel = playAndGuess(m, f, false);
             f.tap(panel.restart->x, panel.restart->y);
             return std::string("level2");
         }},
        {"Menu, back from a level", [](TestMenus& m, DrawnFrames& f) {
             m.open("level2");
             const auto& panel = playAndGuess(m, f, false);
             f.tap(panel.menu->x, panel.menu->y);
             return std::string("mainmenu");
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TestMenus m;
        m.writeFile("levels.dat", "1,1,1,1,-1");
        DrawnFrames frames(m);
        const std::string scene = way.go(m, frames);
        EXPECT_EQ(frames.madeOpening(scene), 0u) << "textures the opening frame made";
    }
}

}  // namespace
}  // namespace nz::screens::testing
