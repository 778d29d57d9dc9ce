// The image button every button of a level is: two pictures, at rest and
// while pressed, and a blank label, so that only the pictures show.
#pragma once

#include <memory>
#include <string>

namespace nz::platform::display {
class Display;
class Group;
}  // namespace nz::platform::display
namespace nz::platform::input {
class Input;
}
namespace nz::platform::widgets {
class Button;
}

namespace nz::game {

// A w x h point button centred at (x, y) in `parent`, showing `image`, and
// `over` while pressed (empty: `image` then too); it has no handler yet.
std::shared_ptr<platform::widgets::Button> newImageButton(platform::display::Display& display,
                                                          platform::input::Input& input, std::string id,
                                                          const std::string& image, const std::string& over,
                                                          double w, double h, double x, double y,
                                                          platform::display::Group* parent);

}  // namespace nz::game
