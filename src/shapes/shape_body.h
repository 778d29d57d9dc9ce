// The body format: a body's convex parts with their material and filter, its
// optional outline, and the module that builds a fresh, scaled copy on each call.
// Coordinates are points from the centre of the shape's image, y downward.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::shapes {

struct CollisionFilter {
  std::uint16_t categoryBits = 1;    // categories the part belongs to
  std::uint16_t maskBits = 0xFFFF;   // categories it collides with
};

// One convex part: 3 to 8 vertices as a flat list x1, y1, x2, y2, ... clockwise on screen.
struct ShapeFixture {
  double density = 2;
  double friction = 0;
  double bounce = 0;  // restitution
  CollisionFilter filter;
  std::vector<double> shape;
};

using ShapeFixtures = std::vector<ShapeFixture>;

class ShapeBody {
 public:
  ShapeBody() = default;
  ShapeBody(std::map<std::string, ShapeFixtures, std::less<>> bodies,
            std::optional<std::vector<double>> boundary);

  // Body name -> its parts in their fixed order; every catalogue module holds one.
  std::map<std::string, ShapeFixtures, std::less<>> data;

  // The very list held here (not a copy), or nullptr when no body has that name.
  ShapeFixtures* get(std::string_view name);
  const ShapeFixtures* get(std::string_view name) const;

  // Whether this description offers getBoundary; test before calling it.
  bool hasBoundary() const { return boundary_.has_value(); }
  // The outline as stored (never scaled), a new list on each call; nullopt when not offered.
  std::optional<std::vector<double>> getBoundary() const { return boundary_; }

 private:
  std::optional<std::vector<double>> boundary_;
};

// A loaded body module: pure data, building a new description on every call.
class BodyModule {
 public:
  BodyModule(std::map<std::string, ShapeFixtures, std::less<>> bodies,
             std::optional<std::vector<double>> outline);

  // Every part coordinate multiplied by scale once, in a copy of the caller's own.
  ShapeBody physicsData(double scale = 1) const;

 private:
  std::map<std::string, ShapeFixtures, std::less<>> bodies_;
  std::optional<std::vector<double>> outline_;
};

}  // namespace nz::shapes
