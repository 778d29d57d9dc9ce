#include "zindles/stage.h"

#include "foundation/startup.h"

namespace nz::zindles {

void StageHooks::reset() {
    handleTargetCollision = defaultHook;
    handleBarrierCollision = defaultHook;
    handleGameLoop = defaultGameLoop;
}

const foundation::Settings& Stage::settings() const { return level_.foundation.settings(); }

foundation::Utils& Stage::utils() const { return level_.foundation.utils(); }

}  // namespace nz::zindles
