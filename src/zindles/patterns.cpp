// Small pieces every kind is made of; see patterns.h.
#include "zindles/patterns.h"

#include "foundation/settings.h"
#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "zindles/stage.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles {

StageState::StageState(Stage& l) : stage(l), runtime(l.runtime()) {}

std::shared_ptr<platform::display::Image> addPlayerImage(Stage& stage, std::string_view path, double w,
                                                         double h, double x, double y) {
    auto image = stage.runtime().display().newImage(path, w, h, stage.playerGroup().get());
    image->x = x;
    image->y = y;
    return image;
}

platform::physics::FixtureDef part(double density, double friction, double bounce) {
    // Fields not named here keep the defaults FixtureDef gives them; callers set any others on the
    // returned value.
    return platform::physics::FixtureDef{.density = density, .friction = friction, .bounce = bounce};
}

platform::physics::FixtureDef part(const foundation::Material& material) {
    return part(material.density, material.friction, material.bounce);
}

void fadeOut(platform::Runtime& runtime, const std::shared_ptr<platform::display::DisplayObject>& object, double ms) {
    if (!object || object->isRemoved()) return;
    // The completion callback captures this weak pointer, so it does not itself keep the object
    // alive during the fade; if the object is gone by then, lock() yields null.
    std::weak_ptr<platform::display::DisplayObject> weak = object;
    runtime.time().to(object, platform::time::TweenDef{.time = ms,
                                                       .delay = 1,
                                                       .alpha = 0.0,
                                                       .onComplete = [weak] { removeObject(weak.lock()); }});
}

bool soundTargetHit(Stage& stage, const platform::physics::CollisionEvent& event) {
    // The sound hook has no default and stays empty until an activation installs one, and calling
    // an empty std::function throws. Its answer is dropped.
    if (stage.hooks.handleTargetCollisionSound) stage.hooks.handleTargetCollisionSound(stage, event);
    return false;
}

double floorTop(const Stage& stage) {
    // Without a floor, the bottom of the content area stands in for its top edge.
    if (!stage.barrier()) return platform::display::Display::kContentHeight;
    // Half the scaled height comes off the centre: a floor 10 high at y 485, scale 1, gives 485 -
    // 5 = 480.
    return stage.barrier()->y - stage.barrier()->height() * stage.barrier()->yScale / 2;
}

}  // namespace nz::zindles
