// The strip both bars are drawn on.
#include "game/bar_layout.h"

#include "platform/display/display.h"

namespace nz::game::bars {

std::shared_ptr<platform::display::Group> newBar(platform::display::Display& display, const char* name,
                                                 std::shared_ptr<platform::display::Group>& row) {
    auto group = display.newGroup();
    group->name = name;
    auto strip = display.newImage("images/ui/toolbar.png", kWidth, kHeight, group.get());
    strip->x = kWidth / 2;
    strip->y = kHeight / 2;
    row = display.newGroup(group.get());
    row->x = kRowLeft;
    return group;
}

}  // namespace nz::game::bars
