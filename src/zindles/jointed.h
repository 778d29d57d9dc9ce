// The four jointed kinds: PISTON (a pillar on a vertical slide, dragged by
// hand), CHAINS (two chains under a draggable beam), ROPE (a rope dropped every
// 6 s) and BROKEN_CHAIN (a chain dropped every 5 s that breaks where it strikes).
#pragma once

#include "zindles/zindle_registry.h"

namespace nz::zindles::jointed {

// Each gives the kind's properties: its hit sound, builder and teardown.
ZindleKind piston();
ZindleKind chains();
ZindleKind rope();
ZindleKind brokenChain();

}  // namespace nz::zindles::jointed
