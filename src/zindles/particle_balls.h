// The particle-ball kinds: streams of particles with bodies fired at the hidden
// object (PARTICLE_SMALL_BALLS, MAGNETIC_SMALL_BALLS, PARTICLE_SHOTS,
// PARTICLE_COLLIDERS, OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS).
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/particles/particles.h"
#include "zindles/patterns.h"
#include "zindles/stage.h"
#include "zindles/zindle_registry.h"

namespace nz::zindles::particle_balls {

// Each gives the kind's properties: its hit sound, builder and teardown.
ZindleKind particleSmallBalls();
ZindleKind magneticSmallBalls();
ZindleKind particleShots();
ZindleKind particleColliders();
ZindleKind opticalIllusionParticleSmallBalls();

// What the state of every particle kind shares: the stage it plays on, the
// kit and the kind's main stream.
struct StreamState : StageState {
    explicit StreamState(Stage& l);
    platform::particles::Particles& kit;
    platform::particles::Emitter stream;
};

// A particle kind's record: the builder makes a State and calls its build();
// the teardown empties the target and game loop hooks (and the barrier hook
// when State::kEmptiesBarrierHook) and, while the state lives, calls its teardown().
template <class State>
ZindleKind streamKind(std::string hitSound, std::string backgroundSound = {}) {
    return withState<State>(
        {.backgroundSound = std::move(backgroundSound), .targetHitSound = std::move(hitSound)},
        [](Stage& stage) {
            stage.hooks.handleTargetCollision = StageHooks::defaultHook;
            stage.hooks.handleGameLoop = StageHooks::defaultGameLoop;
            if constexpr (State::kEmptiesBarrierHook) stage.hooks.handleBarrierCollision = StageHooks::defaultHook;
        },
        [](Stage&, State& own) { own.teardown(); });
}

// The heading, in degrees clockwise from up, of a sweeping stream at the
// millisecond clock `t`: from 90 (right) through 180 (down) to 270 and back.
double sweepHeading(double t);

// A stream of the kit made as every particle kind makes one: looping, its
// types attached for 99999 ms from the start, inserted into `parent` (none:
// drawn above everything) and started. Null when the kit refused the name.
platform::particles::Emitter startStream(platform::particles::Particles& kit, const std::string& name,
                                         platform::particles::EmitterDef def,
                                         std::initializer_list<std::pair<const char*, double>> typesAndRates,
                                         platform::display::Group* parent);

// The release every particle kind ends with: the stream stopped, every
// particle cleared, the emitter deleted and the kit cleaned up. Does nothing
// when `stream` no longer names a live emitter (a second teardown).
void releaseStream(platform::particles::Particles& kit, platform::particles::Emitter& stream);

}  // namespace nz::zindles::particle_balls
