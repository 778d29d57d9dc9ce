// Copies and scaling of body descriptions.
#include "shapes/shape_body.h"

#include <utility>

namespace nz::shapes {

ShapeBody::ShapeBody(std::map<std::string, ShapeFixtures, std::less<>> bodies,
                     std::optional<std::vector<double>> boundary)
    : data(std::move(bodies)), boundary_(std::move(boundary)) {}

ShapeFixtures* ShapeBody::get(std::string_view name) {
  auto it = data.find(name);
  // Points into the map itself: it stays valid while other bodies are added, but not once this
  // entry is erased or the description destroyed.
  return it == data.end() ? nullptr : &it->second;
}

const ShapeFixtures* ShapeBody::get(std::string_view name) const {
  auto it = data.find(name);
  return it == data.end() ? nullptr : &it->second;
}

BodyModule::BodyModule(std::map<std::string, ShapeFixtures, std::less<>> bodies,
                       std::optional<std::vector<double>> outline)
    : bodies_(std::move(bodies)), outline_(std::move(outline)) {}

// Scaling works on a copy, so calls do not build up: at 0.5 a coordinate of 60 becomes 30, and the
// next call starts from 60 again.
ShapeBody BodyModule::physicsData(double scale) const {
  auto bodies = bodies_;
  for (auto& [name, fixtures] : bodies) {
    for (auto& fixture : fixtures) {
      for (double& coordinate : fixture.shape) coordinate *= scale;
    }
  }
  // The outline is passed on at its stored size, whatever the scale.
  return ShapeBody{std::move(bodies), outline_};
}

}  // namespace nz::shapes
