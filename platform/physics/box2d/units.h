// The one place where content units meet Box2D's: points <-> metres at 60 to
// the metre, degrees <-> radians, double <-> float. Both frames have y down,
// so a positive angle turns clockwise on the screen in either.
#pragma once

#include <box2d/b2_math.h>

#include <numbers>

#include "platform/display/geometry.h"
#include "platform/physics/physics.h"

namespace nz::platform::physics::units {

inline float toMetres(double points) { return static_cast<float>(points / World::kPointsPerMetre); }
inline b2Vec2 toMetres(display::Point p) { return {toMetres(p.x), toMetres(p.y)}; }
inline double toPoints(float metres) { return static_cast<double>(metres) * World::kPointsPerMetre; }
inline display::Point toPoints(const b2Vec2& v) { return {toPoints(v.x), toPoints(v.y)}; }

inline float toRadians(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }
inline double toDegrees(float radians) { return static_cast<double>(radians) * 180.0 / std::numbers::pi; }

}  // namespace nz::platform::physics::units
