// The game in a real window on a test's own X server, played through the
// window's own event path: the window's hints, a wheel notch that scrolls
// the view under the pointer and presses nothing, and Escape.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/strings.h"
#include "platform/headless/desktop_events.h"
#include "platform/headless/virtual_display.h"
#include "tests/support/whole_game.h"

namespace nz::window_test {
namespace {

namespace display = platform::display;
using platform::headless::pushKey;
using platform::headless::pushWheel;

constexpr char kTitle[] = "Nimbet Zindles";
constexpr char kClick[] = "tapsound_ogg.ogg";

// An X server first, then the game in a window on it.
struct WindowGame {
    platform::headless::VirtualDisplay server;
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

// Opens the window, or fails the test saying why there is none.
#define OPEN_WINDOW(w)                               \
    WindowGame w;                                    \
    ASSERT_TRUE(w.server.ok()) << w.server.error(); \
    ASSERT_TRUE(w.ok()) << "no window on " << w.server.name()

std::shared_ptr<display::DisplayObject> named(const std::shared_ptr<display::DisplayObject>& object,
                                              const std::string& name) {
    if (object->name == name) return object;
    if (object->kind() != display::ObjectKind::Group) return nullptr;
    for (const auto& child : static_cast<const display::Group&>(*object).children())
        if (auto found = named(child, name)) return found;
    return nullptr;
}

std::string states(int solvedUpTo) {
    std::vector<std::string> entries(122, "0");
    for (int i = 0; i < solvedUpTo; ++i) entries[static_cast<std::size_t>(i)] = "1";
    entries[static_cast<std::size_t>(solvedUpTo)] = "-1";
    return foundation::implode(",", entries);
}

// Slot i (1 to 12) of the menu's level wheel, clockwise from 12 o'clock.
display::Point slot(int i) {
    const double a = (i - 1) * 30.0 * std::numbers::pi / 180;
    return {160 + 107.5 * std::sin(a), 220 - 107.5 * std::cos(a)};
}

TEST(Window, KeepsItsMinimumSizeAndLeavesTheCompositorOn) {
    OPEN_WINDOW(w);
    w.game->open("mainmenu");
    w.game->harness.step(2);
    EXPECT_NE(platform::headless::windowProperty(kTitle, "WM_NORMAL_HINTS").find("minimum size: 320 by 480"),
              std::string::npos)
        << platform::headless::windowProperty(kTitle, "WM_NORMAL_HINTS");
    EXPECT_EQ(platform::headless::windowProperty(kTitle, "_NET_WM_BYPASS_COMPOSITOR").find("= 1"), std::string::npos);
}

TEST(Window, AWheelNotchScrollsTheViewUnderThePointerAndPressesNothing) {
    struct Case {
        const char* scene;
        const char* over;  // the object under the pointer, by name; null: the point `at`
        display::Point at;
        bool scrolls;      // the scene has a scroll view and it moves
    };
    const Case cases[] = {
        {"about", "link", {}, true},          // the site's link
        {"about", nullptr, {160, 250}, true},  // between the texts
        {"about", "MenuButton", {}, true},    // the menu button lies over the view
        {"help", nullptr, {160, 120}, true},   // a paragraph
        {"levels", "level1Button", {}, true},
        {"mainmenu", nullptr, slot(5), false},  // level 6, open
        {"mainmenu", "optionsButton", {}, false},
    };
    OPEN_WINDOW(w);
    w.game->writeFile("levels.dat", states(5));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.over ? c.over : "point"));
        w.game->open(c.scene);
        w.game->harness.runFor(c.scrolls ? 50 : 1100);  // the menu's wheel has opened
        auto& stage = w.runtime().display().stagePtr();
        auto view = named(stage, "sideScrollView");
        ASSERT_EQ(view != nullptr, c.scrolls);
        display::Point at = c.at;
        if (c.over) {
            auto object = named(stage, c.over);
            ASSERT_NE(object, nullptr);
            const auto b = object->contentBounds();
            at = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        }
        const double before = view ? view->y : 0;
        const int clicks = w.game->playsOf(kClick);
        const auto urls = w.game->harness.openedUrls().size();

        pushWheel(w.runtime(), at, -1);  // one notch towards the player
        w.game->harness.step(1);
        if (view) {
            EXPECT_DOUBLE_EQ(view->y - before, -40) << "moved as a 40-point drag up would";
        }
        // A notch that pressed would have let go within a tenth of a second.
        w.game->harness.runFor(200);
        if (view) {
            EXPECT_DOUBLE_EQ(view->y - before, -40) << "content longer than the screen stays there";
        }
        EXPECT_EQ(w.game->current(), c.scene);
        EXPECT_EQ(w.game->playsOf(kClick), clicks) << "nothing was pressed";
        EXPECT_EQ(w.game->harness.openedUrls().size(), urls) << "no link opened";
    }
}

TEST(Window, EscapeLeadsBackAsTheScreensMenuButtonDoes) {
    OPEN_WINDOW(w);
    w.game->open("about");
    pushKey("Escape");
    w.game->harness.step(2);
    EXPECT_EQ(w.game->current(), "mainmenu");
    pushKey("Escape");
    w.game->harness.runFor(500);
    EXPECT_EQ(w.game->current(), "mainmenu") << "the main menu has no way back";
    EXPECT_FALSE(w.runtime().quitRequested());
}

}  // namespace
}  // namespace nz::window_test
