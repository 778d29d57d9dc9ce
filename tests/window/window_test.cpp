// The game in a real window on a test's own X server, played through the
// window's own event path: the window's hints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/desktop_events.h"
#include "platform/testing/virtual_display.h"
#include "tests/support/whole_game.h"

namespace nz::window_test {
namespace {

namespace display = platform::display;

constexpr char kTitle[] = "Nimbet Zindles";

// An X server first, then the game in a window on it.
struct WindowGame {
    platform::testing::VirtualDisplay server;
    std::unique_ptr<support::WholeGame> game;

    WindowGame() {
        if (!server.ok()) return;
        support::WholeGameOptions options;
        options.harness.window = true;
        options.deploy = platform::services::DeployConfig{};
        options.deploy->set("GAME_URL", "https://www.NimbetZindles.com/play");  // the credits link to it
        game = std::make_unique<support::WholeGame>(std::move(options));
    }
    bool ok() const { return game && game->runtime().ok(); }
    platform::Runtime& runtime() { return game->runtime(); }
};

#define OPEN_WINDOW(w)                                                     \
    WindowGame w;                                                          \
    ASSERT_TRUE(w.server.ok()) << w.server.error();                        \
    ASSERT_TRUE(w.ok()) << "no window on " << w.server.name()

TEST(Window, KeepsItsMinimumSizeAndLeavesTheCompositorOn) {
    OPEN_WINDOW(w);
    w.game->open("mainmenu");
    w.game->harness.step(2);
    EXPECT_NE(platform::testing::windowProperty(kTitle, "WM_NORMAL_HINTS").find("minimum size: 320 by 480"),
              std::string::npos)
        << platform::testing::windowProperty(kTitle, "WM_NORMAL_HINTS");
    EXPECT_EQ(platform::testing::windowProperty(kTitle, "_NET_WM_BYPASS_COMPOSITOR").find("= 1"), std::string::npos);
}

}  // namespace
}  // namespace nz::window_test
