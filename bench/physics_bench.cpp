// The physics wrapper against plain Box2D: 300 bullet circles falling on a
// 16-part kinematic body, one step a frame (the wrapper also syncs display
// objects and delivers collision events).
#include <benchmark/benchmark.h>

#include "bare_box2d.h"
#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/physics/physics.h"

namespace nzt = nz::platform::headless;
using namespace nz::platform;

namespace {

// Both benchmarks use these counts, and each iteration builds a fresh scene with the timer paused,
// so no run starts from balls that have already fallen.
constexpr int kBalls = 300;
constexpr int kFrames = 240;

void BM_BareBox2dBullets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<nz::bench::BareBulletScene>(kBalls);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) scene->step();
        benchmark::DoNotOptimize(scene->contacts());
        state.PauseTiming();
        // Destroyed by hand while the timer is paused; at the end of the scope the destructor
        // would run after ResumeTiming and be counted.
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareBox2dBullets)->Unit(benchmark::kMillisecond);

void BM_WrapperBullets(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto harness = std::make_unique<nzt::Harness>();
        auto& d = harness->runtime().display();
        auto& world = harness->runtime().physics();
        world.start();
        auto target = d.newRect(160, 240, 120, 120);
        physics::BodyDef def{.type = physics::BodyType::Kinematic};
        for (int gx = 0; gx < 4; ++gx) {
            for (int gy = 0; gy < 4; ++gy) {
                // The 30-point squares tile the 120-point target around its centre: gx = 3 gives
                // x0 = 30 and a right edge at 60.
                double x0 = -60 + 30 * gx, y0 = -60 + 30 * gy;
                def.parts.push_back({.shape = {x0, y0, x0 + 30, y0, x0 + 30, y0 + 30, x0, y0 + 30}});
            }
        }
        world.addBody(target, def);
        int hits = 0;
        // The listener holds a reference to hits, which outlives it because the harness is reset
        // before the scope ends.
        world.body(*target).setCollisionListener([&hits](const physics::CollisionEvent&) { ++hits; });
        for (int i = 0; i < kBalls; ++i) {
            // Thirty columns by ten rows, 10 points apart, so circles of radius 4 start without
            // touching: i = 31 lands at x 25, y -10.
            auto ball = d.newCircle(15 + (i % 30) * 10, -(i / 30) * 10, 4);
            world.addBody(ball, {.parts = {{.radius = 4}}, .isBullet = true});
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) world.step();
        benchmark::DoNotOptimize(hits);
        state.PauseTiming();
        harness.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WrapperBullets)->Unit(benchmark::kMillisecond);

}  // namespace
