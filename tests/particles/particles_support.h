// A small stage for particle tests: a harness whose frames update the kit,
// a layer to put emitters in, and a log of the deaths the listeners hear.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/particles/particles.h"

namespace nz::particles_test {

namespace particles = nz::platform::particles;
namespace display = nz::platform::display;

struct Seen {
    std::string type;
    double x = 0, y = 0;
    double at = 0;  // clock ms
};

struct KitStage {
    KitStage();

    particles::Particles& kit() { return harness.runtime().particles(); }
    display::Display& display() { return harness.runtime().display(); }
    double now() { return harness.runtime().time().now(); }
    void run(double ms) { harness.runFor(ms); }
    void step(int frames = 1) { harness.step(frames); }

    // A still ball that lives long and stays where it is born.
    static particles::ParticleTypeDef still();
    // An emitter in `layer` with `type` attached (defined as "T" unless held), started.
    particles::Emitter stream(const std::string& name, const particles::ParticleTypeDef& type, double rate,
                              particles::EmitterDef def = {.x = 160, .y = 240}, double duration = 99999,
                              double delay = 0);
    // Logs every death of the emitter's particles into `deaths`.
    void listen(particles::Emitter& emitter);

    platform::headless::Harness harness;
    std::shared_ptr<display::Group> layer;
    std::vector<Seen> deaths;
};

}  // namespace nz::particles_test
