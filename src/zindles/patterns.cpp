// Small pieces every kind is made of; see patterns.h.
#include "zindles/patterns.h"

#include "foundation/settings.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles {

LevelState::LevelState(game::GameLevel& l) : level(l), runtime(l.runtime()) {}

std::shared_ptr<platform::display::Image> addPlayerImage(game::GameLevel& level, std::string_view path, double w,
                                                         double h, double x, double y) {
    auto image = level.runtime().display().newImage(path, w, h, level.playerGroup.get());
    image->x = x;
    image->y = y;
    return image;
}

platform::physics::FixtureDef part(double density, double friction, double bounce) {
    return platform::physics::FixtureDef{.density = density, .friction = friction, .bounce = bounce};
}

platform::physics::FixtureDef part(const foundation::Material& material) {
    return part(material.density, material.friction, material.bounce);
}

void fadeOut(platform::Runtime& runtime, const std::shared_ptr<platform::display::DisplayObject>& object, double ms) {
    if (!object || object->isRemoved()) return;
    std::weak_ptr<platform::display::DisplayObject> weak = object;
    runtime.time().to(object, platform::time::TweenDef{.time = ms,
                                                       .delay = 1,
                                                       .alpha = 0.0,
                                                       .onComplete = [weak] { removeObject(weak.lock()); }});
}

bool soundTargetHit(game::GameLevel& level, const platform::physics::CollisionEvent& event) {
    if (level.handleTargetCollisionSound) level.handleTargetCollisionSound(level, event);
    return false;
}

double floorTop(const game::GameLevel& level) {
    if (!level.barrier) return platform::display::Display::kContentHeight;
    return level.barrier->y - level.barrier->height() * level.barrier->yScale / 2;
}

}  // namespace nz::zindles
