// Small scenes of each control, written to "screens/" of the working folder for
// a person to look at: the level wheel held on a slot, two switches, and a
// scrolled list with its bar showing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "controls/retina_text.h"
#include "controls/side_scroll_view.h"
#include "controls/toggle.h"
#include "controls/wheel.h"
#include "controls_support.h"
#include "foundation/font_families.h"
#include "platform/display/display.h"
#include "screens/main_menu.h"

namespace nz::controls_test {
namespace {

std::filesystem::path shot(const std::string& name) {
    const auto folder = std::filesystem::current_path() / "screens";
    // Does nothing when the folder is already there, so repeated runs and the other scenes can
    // share it.
    std::filesystem::create_directories(folder);
    return folder / name;
}

TEST(Screenshot, TheLevelWheelHeldOnASlot) {
    ControlStage s;
    nz::foundation::registerFontFamilies(s.screen().fonts());
    auto sky = s.screen().newRect(160, 240, 320, 480);
    sky->setFillColor(40, 60, 110);
    // The main menu's wheel, on page one.
    auto options = screens::levelWheelLook(s.settings);
    options.x = 160;
    options.y = 220;
    options.text = "";
    // Both lists have twelve entries, one for each slice of the outer ring, so they must be kept
    // at the same length. The empty text leaves its slice without a label.
    options.outerValues = std::vector<std::string>{"3", "4", "5", "Next", "6", "7", "8", "9", "10", "", "1", "2"};
    options.outerIcons = {1, -1, 0, -1, 0, 0, 0, 0, 0, -1, 1, 1};
    options.open = true;
    auto wheel = controls::newWheel(s.runtime(), s.settings, std::move(options));
    // Lets 1100 ms of virtual time pass after the wheel is made open, before the finger goes down
    // on it.
    s.h.runFor(1100);
    // 120 degrees clockwise from 9 o'clock at radius 100 is the point (210, 133.4): right of the
    // centre and above it.
    auto slot = around({160, 220}, 120, 100);  // slice 12, level "4"
    s.touch(TouchPhase::Began, slot);
    EXPECT_TRUE(wheel->outerHighlight()->isVisible);
    // Taken between Began and Ended, because the picture is meant to show the highlight under a
    // finger that is still down.
    EXPECT_TRUE(s.h.screenshot(shot("controls_wheel.png")));
    s.touch(TouchPhase::Ended, slot);
    wheel->remove();
}

TEST(Screenshot, TwoSwitchesOnAndOff) {
    ControlStage s;
    nz::foundation::registerFontFamilies(s.screen().fonts());
    auto sky = s.screen().newRect(160, 240, 320, 480);
    sky->setFillColor(30, 30, 40);
    controls::ToggleModule toggles(s.runtime(), s.settings);
    for (int row = 0; row < 2; ++row) {
        // The rows lie at y 120 and 170; the tap after the loop relies on the second number.
        const double y = 120 + 50.0 * row;
        // This chooses the label only. Both switches are made with the value true, and the tap at
        // (110, 170) turns the second one off, so that it matches its "SFX OFF" label in the
        // picture.
        const bool on = row == 0;
        controls::newRetinaText(s.screen(), {.text = on ? "MUSIC ON" : "SFX OFF", .x = 160, .y = y,
                                               .font = s.settings.BODY_FONT, .size = 30,
                                               .r = s.settings.BODY_COLOR_R, .g = s.settings.BODY_COLOR_G,
                                               .b = s.settings.BODY_COLOR_B, .align = display::TextAlign::Left});
        toggles.newToggle({.defaultSrc = "images/ui/toggle-left.png", .on = "images/ui/toggle-right.png",
                           .x = 110, .y = y, .value = true});
    }
    s.h.tap(110, 170);  // the second one flips off
    EXPECT_TRUE(s.h.screenshot(shot("controls_toggles.png")));
}

TEST(Screenshot, AScrolledListWithItsBar) {
    ControlStage s;
    nz::foundation::registerFontFamilies(s.screen().fonts());
    auto sky = s.screen().newRect(160, 240, 320, 480);
    sky->setFillColor(20, 40, 30);
    controls::SideScrollViewModule views(s.runtime());
    auto view = views.create();
    // Sixteen cards 60 points apart have their centres from 40 to 940, about twice the height of
    // the screen, so there is plenty to scroll.
    for (int i = 0; i < 16; ++i) {
        const double y = 40 + 60.0 * i;
        auto card = s.screen().newRoundedRect(160, y, 280, 50, 8, view.get());
        card->setFillColor(60 + 10 * (i % 4), 90, 140);
        controls::newRetinaText(s.screen(), {.text = "Item " + std::to_string(i + 1), .x = 160, .y = y,
                                               .font = s.settings.BODY_FONT, .size = 22, .parent = view.get()});
    }
    // Made after the cards, since the length of the bar depends on the length of the content.
    view->addScrollBar(255, 255, 255);
    s.touch(TouchPhase::Began, {160, 400});
    // Ten moves of 25 points take the finger from 400 to 150. The content stays within its limits,
    // so it follows in full to exactly -250. No Ended is sent, as lifting the finger would let the
    // bar fade out.
    for (int i = 1; i <= 10; ++i) s.touch(TouchPhase::Moved, {160, 400 - 25.0 * i});
    s.h.runFor(250);  // the bar has faded in; the finger is still down
    EXPECT_EQ(view->y, -250);
    EXPECT_EQ(view->scrollBar()->alpha, 1);
    EXPECT_TRUE(s.h.screenshot(shot("controls_scroll_view.png")));
}

}  // namespace
}  // namespace nz::controls_test
