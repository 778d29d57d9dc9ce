// Small pieces every kind is made of: an image in the player layer, a body
// part of a material, the fade-out, and the target hook that only sounds.
#pragma once

#include <memory>
#include <string_view>

#include "platform/physics/physics.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::foundation {
struct Material;
}
namespace nz::game {
class GameLevel;
}

namespace nz::zindles {

// An image shown at w x h points, centred at (x, y), on top of `playerGroup`.
std::shared_ptr<platform::display::Image> addPlayerImage(game::GameLevel& level, std::string_view path, double w,
                                                         double h, double x, double y);

// One body part of density, friction and bounce.
platform::physics::FixtureDef part(double density, double friction, double bounce);
platform::physics::FixtureDef part(const foundation::Material& material);

// Alpha to 0 in `ms`, starting 1 ms from now; then the object is removed. It
// keeps its body, and may still collide, while it fades.
void fadeOut(platform::Runtime& runtime, const std::shared_ptr<platform::display::DisplayObject>& object,
             double ms = 500);

// Passes a strike on to the level's sound hook; counts as no answer (false).
bool soundTargetHit(game::GameLevel& level, const platform::physics::CollisionEvent& event);

// The top edge of the level's floor (y 480 for the usual floor).
double floorTop(const game::GameLevel& level);

}  // namespace nz::zindles
