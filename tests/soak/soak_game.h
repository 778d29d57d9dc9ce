// The whole game on a headless harness, wired as the binary wires it, with an
// empty scene to rest in between visits. The soak and the saved-file fuzzer
// play it.
#pragma once

#include "tests/support/whole_game.h"

namespace nz::soak {

inline constexpr char kRestScene[] = "soak-rest";

struct SoakGame : support::WholeGame {
    // echoConsole: the console also goes to stdout (a soak run's log).
    explicit SoakGame(bool echoConsole);
};

}  // namespace nz::soak
