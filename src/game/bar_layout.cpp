// The strip both bars are drawn on.
#include "game/bar_layout.h"

#include "platform/display/display.h"
#include "platform/time/time.h"

namespace nz::game::bars {

// Builds the pieces a bar is assembled from and animates a press. newBar returns the outer group
// and hands back the button row through `row`; newButton then fills that row one slot at a time.
// The strip is made before the row, both inside the same group.
std::shared_ptr<platform::display::Group> newBar(platform::display::Display& display, const char* name,
                                                 std::shared_ptr<platform::display::Group>& row) {
    auto group = display.newGroup();
    group->name = name;
    auto strip = display.newImage(kStripPicture, kWidth, kHeight, group.get());
    strip->x = kWidth / 2;
    strip->y = kHeight / 2;
    row = display.newGroup(group.get());
    row->x = kRowLeft;
    return group;
}

std::shared_ptr<platform::display::Group> newButton(platform::display::Display& display, platform::display::Group& row,
                                                    std::string name, std::size_t i, double y) {
    auto button = display.newGroup(&row);
    button->name = std::move(name);
    // Relative to the row, which itself stands at 50: buttons 0, 1 and 2 land at bar x 85, 165 and
    // 245.
    button->x = slotX(i);
    button->y = y;
    display.newImage(kButtonPicture, 70, 70, button.get());
    return button;
}

void squeeze(platform::time::Time& time, const std::shared_ptr<platform::display::Group>& button) {
    // The shrink is immediate; only the return to full size is animated, over 200 ms.
    button->xScale = button->yScale = 0.9;
    time.to(button, {.time = 200, .xScale = 1, .yScale = 1, .easing = platform::time::Easing::InOutExpo});
}

}  // namespace nz::game::bars
