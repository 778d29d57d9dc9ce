// The particle kit: one update of 2,000 body-less particles (still, and with
// births and deaths each frame through the pool), and whole frames with
// body particles flying or piled in a box.
#include <benchmark/benchmark.h>

#include <limits>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/particles/particles.h"
#include "platform/physics/physics.h"

namespace nzt = nz::platform::headless;
using namespace nz::platform;

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

particles::ParticleTypeDef spark() {
    return {.image = "images/particles/electric_spark_small.png", .imageWidth = 4, .imageHeight = 16,
            .startSpeed = 40, .speedVariation = 10, .directionVariation = 360, .autoOrientation = true,
            .alphaStart = 0, .fadeInSpeed = 2, .scaleStart = 0.5, .scaleInSpeed = 0.1, .weight = 0.05,
            .speedChange = -0.1, .killOffScreen = false, .lifetime = std::numeric_limits<double>::infinity()};
}

// 2,000 particles made at once, then the kit updated once a frame with
// nothing more to emit (the clock moved by hand, nothing else running).
void BM_Update2000Particles(benchmark::State& state) {
    nzt::Harness harness;
    auto& rt = harness.runtime();
    auto& kit = rt.particles();
    auto layer = rt.display().newGroup();
    kit.newType("spark", spark());
    auto e = kit.newEmitter("E1", {.x = 160, .y = 240});
    e.attach("spark", 2000 * 60, 1000.0 / 60);
    layer->insert(e.display());
    e.start();
    double now = 0;
    rt.time().beginFrame(now += kFrameMs);
    kit.update();
    if (kit.particleCount() != 2000) state.SkipWithError("expected 2,000 particles");
    for (auto _ : state) {
        rt.time().beginFrame(now += kFrameMs);
        kit.update();
    }
    state.counters["particles"] = static_cast<double>(kit.particleCount());
}
BENCHMARK(BM_Update2000Particles)->Unit(benchmark::kMicrosecond);

// About 2,000 alive: 2,000 born and 2,000 dying a second, through the pool.
void BM_Update2000ParticlesWithTurnover(benchmark::State& state) {
    nzt::Harness harness;
    auto& rt = harness.runtime();
    auto& kit = rt.particles();
    auto layer = rt.display().newGroup();
    auto type = spark();
    type.lifetime = 1000;
    kit.newType("spark", type);
    auto e = kit.newEmitter("E1", {.x = 160, .y = 240, .loop = true});
    e.attach("spark", 2000, 99999);
    layer->insert(e.display());
    e.start();
    double now = 0;
    for (int f = 0; f < 90; ++f) {
        rt.time().beginFrame(now += kFrameMs);
        kit.update();
    }
    for (auto _ : state) {
        rt.time().beginFrame(now += kFrameMs);
        kit.update();
    }
    state.counters["particles"] = static_cast<double>(kit.particleCount());
}
BENCHMARK(BM_Update2000ParticlesWithTurnover)->Unit(benchmark::kMicrosecond);

// Whole runtime frames (the kit's update from a frame listener, then the
// physics step) with bullet balls: 300 flying apart, or settled in a pile in
// a walled box, 50 (about what a level's floor collects) or 300 (bullets
// touching bullets are Box2D's costly case).
void BM_FrameWithBodyParticles(benchmark::State& state) {
    bool piled = state.range(0) != 0;
    auto count = static_cast<double>(state.range(1));
    nzt::Harness harness;
    auto& rt = harness.runtime();
    auto& kit = rt.particles();
    auto& world = rt.physics();
    world.start();
    if (piled) {
        for (auto [x, y, w, h] : {std::tuple{160.0, 475.0, 320.0, 10.0}, {5.0, 240.0, 10.0, 480.0},
                                  {315.0, 240.0, 10.0, 480.0}})
            world.addBody(rt.display().newRect(x, y, w, h), {.type = physics::BodyType::Static});
    } else {
        world.setGravity(0, 0);
    }
    auto layer = rt.display().newGroup();
    kit.newType("ball", {.image = "images/levels/ball_blue.png", .imageWidth = 18, .imageHeight = 18,
                         .startSpeed = piled ? 250.0 : 60.0, .directionVariation = piled ? 120.0 : 360.0,
                         .fadeInSpeed = 1, .killOffScreen = false,
                         .lifetime = std::numeric_limits<double>::infinity(),
                         .body = particles::BodyMaterial{.density = 0.75, .bounce = 0.2, .radius = 7.5,
                                                         .isBullet = true}});
    auto e = kit.newEmitter("E1", {.x = 160, .y = 200, .heading = 180});
    e.attach("ball", count, 1000);
    layer->insert(e.display());
    e.start();
    rt.time().addFrameListener([&kit](const time::FrameEvent&) { kit.update(); });
    harness.runFor(piled ? 4000 : 1100);
    if (static_cast<double>(kit.particleCount()) != count) state.SkipWithError("particles missing");
    for (auto _ : state) harness.step(1);
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_FrameWithBodyParticles)
    ->ArgNames({"piled", "balls"})
    ->Args({0, 300})
    ->Args({1, 50})
    ->Args({1, 300})
    ->Iterations(120)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
