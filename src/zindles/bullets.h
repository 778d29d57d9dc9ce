// The bullet and sensor kinds, which send evenly spaced instruments down from
// above and act on those that reach the floor: BULLETS, STICKY_BULLETS, SONAR,
// DEPTH_BALLS and DEPTH_BALLS_ROWS.
#pragma once

#include "zindles/zindle_registry.h"

namespace nz::zindles::bullets {

// Each gives the kind's properties: its hit sound, builder and teardown.
ZindleKind bullets();
ZindleKind stickyBullets();
ZindleKind sonar();
ZindleKind depthBalls();
ZindleKind depthBallsRows();

}  // namespace nz::zindles::bullets
