// The particle test stage.
#include "tests/particles/particles_support.h"

namespace nz::particles_test {

// Subscribing here makes every frame the harness steps update the kit. The listener captures
// `this`, so a stage has to stay at the address where it was built.
KitStage::KitStage() {
    layer = display().newGroup();
    layer->name = "layer";
    harness.runtime().time().addFrameListener([this](const auto&) { kit().update(); });
}

particles::ParticleTypeDef KitStage::still() {
    // 1e9 ms is over eleven days, so no test run outlives a ball.
    return {.image = "images/levels/ball_blue.png", .imageWidth = 18, .imageHeight = 18, .killOffScreen = false,
            .lifetime = 1e9};
}

particles::Emitter KitStage::stream(const std::string& name, const particles::ParticleTypeDef& type, double rate,
                                    particles::EmitterDef def, double duration, double delay) {
    auto e = kit().newEmitter(name, def);
    // Only the first call on a stage defines "T"; a later call with another `type` still gets the
    // first.
    if (!kit().hasType("T")) kit().newType("T", type);
    e.attach("T", rate, duration, delay);
    layer->insert(e.display());
    e.start();
    return e;
}

void KitStage::listen(particles::Emitter& emitter) {
    emitter.setDeathListener([this](const particles::Death& d) {
        deaths.push_back({std::string(d.typeName), d.x, d.y, now()});
    });
}

}  // namespace nz::particles_test
