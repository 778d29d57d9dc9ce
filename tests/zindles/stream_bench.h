// The kind bench with the game layer's frame call of the level's game loop
// hook, for the kinds that update the particle kit from it; and small looks
// at the kit's particles.
#pragma once

#include <string_view>
#include <vector>

#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "zindles_support.h"

namespace nz::zindles::testing {

struct StreamBench : KindBench {
    StreamBench() {
        loop = runtime().time().addFrameListener([this](const platform::time::FrameEvent& event) {
            if (level->gameIsActive && level->stage().hooks.handleGameLoop) level->stage().hooks.handleGameLoop(level->stage(), event);
        });
    }
    ~StreamBench() { loop.cancel(); }

    platform::particles::Particles& kit() { return runtime().particles(); }
    double now() { return runtime().time().now(); }

    // Live particles of one type.
    std::vector<platform::particles::ParticleInfo> particlesOf(std::string_view type) {
        std::vector<platform::particles::ParticleInfo> found;
        for (auto& p : kit().snapshot())
            if (p.typeName == type) found.push_back(p);
        return found;
    }

    // Plays frames until `done` holds or `ms` have passed; whether it held.
    template <class Done>
    bool runUntil(Done done, double ms) {
        const double end = now() + ms;
        while (!done()) {
            if (now() >= end) return false;
            harness.step();
        }
        return true;
    }

    platform::time::Handle loop;
};

}  // namespace nz::zindles::testing
