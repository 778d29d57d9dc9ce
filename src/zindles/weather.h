// The weather and sky kinds: RAIN and FAIRY_DUST (falling streams that splash
// where they die), BUBBLES (rising from below), STAR (scattering from the top
// edge) and COMET (two comets whose heads strike with invisible balls).
#pragma once

#include "platform/particles/particles.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles::weather {

// Each gives the kind's properties: its sounds, builder and teardown.
ZindleKind rain();
ZindleKind bubbles();
ZindleKind fairyDust();
ZindleKind star();
ZindleKind comet();

// Splash emitter `i`: "SplatEmitter" + i at (160, 240), heading 0, hidden, not
// looping, with "Splat" (which must be defined) at 30 a second for 100 ms.
// In no group, so its splats are drawn above the whole display. Null when the
// kit refused the name.
platform::particles::Emitter createSplatEmitter(platform::particles::Particles& kit, int i);

}  // namespace nz::zindles::weather
