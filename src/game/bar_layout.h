// The layout both bars of a level share: a 320 x 145 strip with a row of
// three 70-point buttons, and the time they take to slide.
#pragma once

#include <cstddef>
#include <memory>

namespace nz::platform::display {
class Display;
class Group;
}  // namespace nz::platform::display

namespace nz::game::bars {

inline constexpr double kWidth = 320, kHeight = 145;
inline constexpr double kRowLeft = 50;
inline constexpr double kSlideMs = 500;

// The x of button i in the row.
inline double slotX(std::size_t i) { return 35 + 80 * static_cast<double>(i); }

// A bar named `name` on the stage: the strip's picture and, in `row`, the
// group its buttons go in.
std::shared_ptr<platform::display::Group> newBar(platform::display::Display& display, const char* name,
                                                 std::shared_ptr<platform::display::Group>& row);

}  // namespace nz::game::bars
