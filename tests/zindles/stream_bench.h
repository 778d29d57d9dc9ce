// The kind bench with the game layer's frame call of the level's game loop
// hook while play is on, for the kinds that run from it (the streams of the
// particle kit, the falling waves); and small looks at the kit's particles.
#pragma once

#include <string_view>
#include <vector>

#include <gtest/gtest.h>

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

// expectTornDownTwice for a kind of streams: particles out in play, and no
// particle, emitter or type left in the kit after each teardown (nor a field,
// `withFields`).
inline void expectStreamsTornDownTwice(StreamBench& bench, const char* id, double ms, int settleFrames,
                                       bool withFields) {
    auto& kit = bench.kit();
    expectTornDownTwice(bench, id,
                        {.ms = ms,
                         .settleFrames = settleFrames,
                         .inPlay = [&] { ASSERT_GT(kit.particleCount(), 0u) << id; },
                         .afterEach =
                             [&](int) {
                                 EXPECT_EQ(kit.particleCount(), 0u) << id;
                                 EXPECT_EQ(kit.emitterCount(), 0u) << id;
                                 EXPECT_EQ(kit.typeCount(), 0u) << id;
                                 if (withFields) {
                                     EXPECT_EQ(kit.fieldCount(), 0u) << id;
                                 }
                             }});
}

}  // namespace nz::zindles::testing
