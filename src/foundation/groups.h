// Emptying a display group, as the menus, screens and levels do when they go.
#pragma once

#include "platform/display/display_object.h"

namespace nz::foundation {

// Removes the children of `group`, the last (topmost) first.
void removeChildren(platform::display::Group& group);

}  // namespace nz::foundation
