// The six falling-body kinds: waves of loose bodies dropped from above the
// screen onto the hidden object. BIG_BALLS, OBJECTS, SMALL_BALLS, DUCK and
// BURGER only fall and bounce; BOMB's bombs spark as they fall and explode on a strike.
#pragma once

#include "zindles/zindle_registry.h"

namespace nz::zindles::falling {

// Each gives the kind's properties: its hit sound, builder and teardown.
ZindleKind bigBalls();
ZindleKind objects();
ZindleKind smallBalls();
ZindleKind duck();
ZindleKind burger();
ZindleKind bomb();

}  // namespace nz::zindles::falling
