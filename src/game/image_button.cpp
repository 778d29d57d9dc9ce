// The level's image button; see image_button.h.
#include "game/image_button.h"

#include "platform/widgets/button.h"

namespace nz::game {

// Builds a widget button from two pictures, a size and a position, filling in the label settings
// that its callers do not choose.
std::shared_ptr<platform::widgets::Button> newImageButton(platform::display::Display& display,
                                                          platform::input::Input& input, std::string id,
                                                          const std::string& image, const std::string& over,
                                                          double w, double h, double x, double y,
                                                          platform::display::Group* parent) {
    // Designated initialisers must follow the order in which ButtonDef declares its fields, so a
    // new option has to go in at its declared place.
    platform::widgets::ButtonDef def{.defaultSrc = image,
                                     .overSrc = over,
                                     .width = w,
                                     .height = h,
                                     .id = std::move(id),
                                     .label = " ",
                                     .font = "Helvetica",
                                     .size = 16,
                                     .labelColor = {1, 1, 1, 1},
                                     .x = x,
                                     .y = y};
    // The definition is used up here; id was taken by value so that it could be moved along with
    // it.
    return platform::widgets::newButton(display, input, std::move(def), parent);
}

}  // namespace nz::game
