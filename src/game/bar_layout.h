// The layout both bars of a level share: a 320 x 145 strip with a row of
// three 70-point buttons, and the time they take to slide.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace nz::platform::display {
class Display;
class Group;
}  // namespace nz::platform::display
namespace nz::platform::time {
class Time;
}

namespace nz::game::bars {

inline constexpr double kWidth = 320, kHeight = 145;
inline constexpr double kRowLeft = 50;
inline constexpr double kSlideMs = 500;
// The strip's picture and each button's.
inline constexpr char kStripPicture[] = "images/ui/toolbar.png";
inline constexpr char kButtonPicture[] = "images/ui/levelbtn.png";

// The x of button i in the row.
inline double slotX(std::size_t i) { return 35 + 80 * static_cast<double>(i); }

// A bar named `name` on the stage: the strip's picture and, in `row`, the
// group its buttons go in.
std::shared_ptr<platform::display::Group> newBar(platform::display::Display& display, const char* name,
                                                 std::shared_ptr<platform::display::Group>& row);

// Button i of a bar's row, named `name`, at height `y`: the round button's
// picture, for the caller to put its icon on.
std::shared_ptr<platform::display::Group> newButton(platform::display::Display& display, platform::display::Group& row,
                                                    std::string name, std::size_t i, double y);

// A pressed button squeezes a little and springs back.
void squeeze(platform::time::Time& time, const std::shared_ptr<platform::display::Group>& button);

}  // namespace nz::game::bars
