// The display tree as JSON, for checks from outside the code: each object's
// kind, name, image, shown size, content position of its reference point,
// rotation, scales, alpha, visibility, text, font, size, colour, a text's
// content bounds and ink bounds (x min, y min, x max, y max) and children.
// `contentScale` is the device pixels a point of the content covers: a text's
// ink is read as the renderer draws it at that scale.
#pragma once

#include <filesystem>
#include <string>

#include "platform/display/display_object.h"

namespace nz::platform::trace {

std::string dumpTree(const display::DisplayObject& root, double contentScale);
bool writeTree(const display::DisplayObject& root, double contentScale, const std::filesystem::path& file);

}  // namespace nz::platform::trace
