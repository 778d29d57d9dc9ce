// Test helpers for the shape catalogue: the constants by name, where the committed
// body files live, and the plane geometry the body rules are stated in.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace nz::shapes::testing {

struct NamedShape {
  std::string_view constant;  // e.g. "MAP_MARKER"
  std::string_view id;        // e.g. "map-marker"
};

// The 108 constants in the order the module defines them.
const std::vector<NamedShape>& allShapeConstants();

inline std::filesystem::path bodyFolder() { return std::filesystem::path(NZ_SOURCE_DIR) / "assets/shapes"; }

struct Vec {
  double x = 0;
  double y = 0;
};
using Ring = std::vector<Vec>;

Ring toRing(const std::vector<double>& flat);
double cross(Vec o, Vec a, Vec b);
double shoelace(const Ring& ring);  // twice the signed area; positive when clockwise on screen
double segmentDistance(Vec p, Vec a, Vec b);
double edgeDistance(const Ring& ring, Vec p);  // to the nearest edge
bool inside(const Ring& ring, Vec p);
bool isSimple(const Ring& ring);  // no two non-adjacent edges meet

}  // namespace nz::shapes::testing
