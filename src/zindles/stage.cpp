/*
 * Resets the level hooks and reaches settings, randomness and progress through the foundation,
 * which stage.h only forward-declares.
 */
#include "zindles/stage.h"

#include "foundation/startup.h"

namespace nz::zindles {

// The two sound hooks keep whatever was installed.
void StageHooks::reset() {
    handleTargetCollision = defaultHook;
    handleBarrierCollision = defaultHook;
    handleGameLoop = defaultGameLoop;
}

const foundation::Settings& Stage::settings() const { return level_.foundation.settings(); }

foundation::Random& Stage::random() const { return level_.foundation.random(); }

const foundation::Progress& Stage::progress() const { return level_.foundation.progress(); }

}  // namespace nz::zindles
