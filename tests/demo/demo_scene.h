// A small demo scene that exercises the platform modules (shapes, an image,
// text, a tween, a tap that changes colour). Not part of the game.
#pragma once

#include "platform/runtime/runtime.h"

namespace nz::demo {

// Registers the scene "demo".
void registerDemoScene(platform::Runtime& runtime);

}  // namespace nz::demo
