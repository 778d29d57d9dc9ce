// Image paths of the candidate shapes: plain joins, no lookup, no state.
#include "shapes/shape_ids.h"

namespace nz::shapes {

namespace {
constexpr std::string_view kFolder = "images/shapes/";
}

std::string getShapeImage(std::string_view id) {
  std::string path{kFolder};
  path.append(id).append(".png");
  return path;
}

std::string getShapeIconImage(std::string_view id) {
  std::string path{kFolder};
  path.append(id).append("-icon.png");
  return path;
}

}  // namespace nz::shapes
