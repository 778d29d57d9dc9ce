// Pictures of the menus and screens as a player sees them, written to
// "screens/" of the working folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/runtime.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

std::filesystem::path folder() {
    auto dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    return dir;
}

// A scrolling screen dragged up `drags` times at x, once settled: "menus_<scene>_end.png".
void shootScrolledToTheEnd(const std::string& scene, int drags, double x) {
    TestMenus m;
    m.open(scene);
    for (int i = 0; i < drags; ++i) m.harness.drag(x, 420, x, 60, 200);
    m.harness.runFor(1500);
    EXPECT_TRUE(m.harness.screenshot(folder() / ("menus_" + scene + "_end.png")));
}

TEST(Screenshot, EachScreenAfterItHasSettled) {
    struct Case {
        std::string scene;
        double ms;
    };
    for (const auto& c : {Case{"mainmenu", 2500}, Case{"about", 800}, Case{"help", 800}, Case{"settings", 800},
                          Case{"levels", 800}}) {
        SCOPED_TRACE(c.scene);
        for (const double scale : {1.0, 2.0}) {
            TestMenus m({.scale = scale});
            m.open(c.scene);
            m.harness.runFor(c.ms);
            ASSERT_EQ(m.current(), c.scene);
            const std::string suffix = scale > 1 ? "@2x" : "";
            EXPECT_TRUE(m.harness.screenshot(folder() / ("menus_" + c.scene + suffix + ".png")));
        }
    }
}

TEST(Screenshot, TheHelpScreenScrolledToItsEnd) { shootScrolledToTheEnd("help", 4, 160); }

TEST(Screenshot, TheMainMenuWithItsTrayOpenOnPageTwo) {
    TestMenus m;
    m.writeFile("levels.dat", "1,1,1,1,1,1,1,1,1,1,1,1,-1");
    m.open("mainmenu");
    m.harness.runFor(1100);
    m.harness.tap(267.5, 220);  // "Next"
    m.harness.tap(280, 435);    // the options button
    m.harness.runFor(1500);
    EXPECT_TRUE(m.harness.screenshot(folder() / "menus_mainmenu_tray.png"));
}

TEST(Screenshot, TheCreditsScrolledToTheirEnd) { shootScrolledToTheEnd("about", 3, 300); }

}  // namespace
}  // namespace nz::screens::testing
