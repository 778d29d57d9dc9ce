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

TEST(Screenshot, TheHelpScreenScrolledToItsEnd) {
    TestMenus m;
    m.open("help");
    for (int i = 0; i < 4; ++i) m.harness.drag(160, 420, 160, 60, 200);
    m.harness.runFor(1500);
    EXPECT_TRUE(m.harness.screenshot(folder() / "menus_help_end.png"));
}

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

TEST(Screenshot, TheCreditsScrolledToTheirEnd) {
    TestMenus m;
    m.open("about");
    for (int i = 0; i < 3; ++i) m.harness.drag(300, 420, 300, 60, 200);
    m.harness.runFor(1500);
    EXPECT_TRUE(m.harness.screenshot(folder() / "menus_about_end.png"));
}

}  // namespace
}  // namespace nz::screens::testing
