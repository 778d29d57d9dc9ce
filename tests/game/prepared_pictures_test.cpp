// A level has what its zindles show ready before they are picked: playing
// any kind, drawn frame after frame, makes no picture's texture for the first
// time, so a pick never waits on a file or on the driver.
#include <gtest/gtest.h>

#include <thread>

#include "game_support.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "zindles/zindle_registry.h"

namespace nz::game::testing {
namespace {

// Frames as a window plays them, drawn; every third is drawn, which no
// instrument outlives unseen.
void playDrawn(TestGame& g, int frames) {
    auto& rt = g.runtime();
    for (int f = 0; f < frames; ++f) {
        g.harness.step(1);
        if (f % 3 == 0) rt.renderer()->draw(rt.display());
    }
}

TEST(PreparedPictures, NoKindShowsAPictureForTheFirstTimeAfterItsPick) {
    const std::vector<std::string> kinds = TestGame().game->levels().zindles().names();
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        TestGame g;
        g.game->levels().getLevel("2")->zindles[0] = kind;
        g.open("level2");
        playDrawn(g, 60);  // the toolbar slides open
        // Files are read on other threads: frames are drawn (the game held) until they are in.
        auto& renderer = *g.runtime().renderer();
        for (int draws = 0; renderer.texturesWarming() > 0 && draws < 100000; ++draws) {
            std::this_thread::yield();
            renderer.draw(g.runtime().display());
        }
        ASSERT_EQ(renderer.texturesWarming(), 0u);
        const std::size_t made = renderer.imageTexturesMade();

        const auto button = TestGame::toolPoint(0);
        g.runtime().input().queueTouch(platform::display::TouchPhase::Began, button.x, button.y, 0);
        playDrawn(g, 1);
        g.runtime().input().queueTouch(platform::display::TouchPhase::Ended, button.x, button.y, 0);
        playDrawn(g, 6 * 60);
        ASSERT_EQ(g.level().zindle(), kind);
        EXPECT_EQ(renderer.imageTexturesMade(), made) << "a picture the kind does not name";
    }
}

}  // namespace
}  // namespace nz::game::testing
