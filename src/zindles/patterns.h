// Small pieces every kind is made of: the state's record, an image in the
// player layer, a body part of a material, the fade-out, the sounding hook.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/physics.h"
#include "zindles/ball_pictures.h"
#include "zindles/stage.h"
#include "zindles/zindle_registry.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::display {
class Image;
}
namespace nz::foundation {
struct Material;
}

namespace nz::zindles {

class Stage;

// What every kind's state holds: the stage it plays on.
struct StageState : ZindleState {
    explicit StageState(Stage& l);
    Stage& stage;
    platform::Runtime& runtime;
};

// `kind` with a builder that makes a State of the level and calls its build(),
// a teardown that runs `emptyHooks` on the level and then, while the state
// lives, `release` with the state, and the pictures State::pictures() names.
template <class State>
ZindleKind withState(ZindleKind kind, void (*emptyHooks)(Stage&),
                     void (*release)(Stage&, State&)) {
    kind.pictures = State::pictures();
    kind.createZindleScene = [](Stage& stage) -> std::unique_ptr<ZindleState> {
        auto state = std::make_unique<State>(stage);
        state->build();
        return state;
    };
    kind.removeZindleScene = [emptyHooks, release](Stage& stage, ZindleState* state) {
        emptyHooks(stage);
        if (auto* own = dynamic_cast<State*>(state)) release(stage, *own);
    };
    return kind;
}

// `kind` with a builder that makes a State and calls its build(), and a
// teardown that empties the target hook and, while the state lives, calls its
// teardown: with the stage handed to the teardown when it takes one, which is
// the one in play even when a stale activation is torn down late.
template <class State>
ZindleKind targetKind(ZindleKind kind) {
    return withState<State>(
        std::move(kind), [](Stage& stage) { stage.hooks.handleTargetCollision = StageHooks::defaultHook; },
        [](Stage& stage, State& own) {
            if constexpr (requires { own.teardown(stage); }) {
                own.teardown(stage);
            } else {
                own.teardown();
            }
        });
}

// An image shown at w x h points, centred at (x, y), on top of `playerGroup`.
std::shared_ptr<platform::display::Image> addPlayerImage(Stage& stage, std::string_view path, double w,
                                                         double h, double x, double y);

// One body part of density, friction and bounce.
platform::physics::FixtureDef part(double density, double friction, double bounce);
platform::physics::FixtureDef part(const foundation::Material& material);

// Alpha to 0 in `ms`, starting 1 ms from now; then the object is removed. It
// keeps its body, and may still collide, while it fades.
void fadeOut(platform::Runtime& runtime, const std::shared_ptr<platform::display::DisplayObject>& object,
             double ms = 500);

// Passes a strike on to the level's sound hook; counts as no answer (false).
bool soundTargetHit(Stage& stage, const platform::physics::CollisionEvent& event);

// The top edge of the level's floor (y 480 for the usual floor).
double floorTop(const Stage& stage);

}  // namespace nz::zindles
