// The anchor rain scene through the platform layer (display objects, physics
// wrapper, particle kit, software draw), with the same physics in bare Box2D
// stepping beside it in every frame: update, physics and draw ms a frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <numbers>
#include <limits>
#include <memory>
#include <vector>

#include "bare_box2d.h"
#include "cpu_clock.h"
#include "platform/headless/harness.h"
#include "platform/particles/particles.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "rain_scene.h"

namespace nzt = nz::platform::headless;
using namespace nz::platform;
namespace rain = nz::bench::rain;

namespace {

using nz::bench::msSince;

struct WrappedRain {
    WrappedRain() {
        auto& rt = harness.runtime();
        auto& d = rt.display();
        auto& world = rt.physics();
        world.start();
        d.newImage("images/backgrounds/background1.png", 320, 480)->x = 160;
        d.stage().children().back()->y = 240;
        target = d.newImage("images/shapes/apple.png", 2 * rain::kTargetRadius, 2 * rain::kTargetRadius);
        target->x = 160;
        target->y = 240;
        physics::BodyDef def{.type = physics::BodyType::Kinematic};
        for (int i = 0; i < rain::kTargetParts; ++i)
            def.parts.push_back({.friction = rain::kFriction, .bounce = rain::kBounce,
                                 .shape = {0, 0, rain::rimX(i), rain::rimY(i), rain::rimX(i + 1), rain::rimY(i + 1)}});
        world.addBody(target, def);
        world.body(*target).setAngularVelocity(rain::kTurnRadiansPerSecond * 180 / std::numbers::pi);

        auto& kit = rt.particles();
        kit.newType("spark", {.image = "images/particles/bubble.png", .imageWidth = 18, .imageHeight = 18,
                              .startSpeed = 50, .speedVariation = 100, .directionVariation = 360,
                              .killOffScreen = false, .lifetime = 2000});
        auto e = kit.newEmitter("E1", {.x = 160, .y = 240, .loop = true});
        e.attach("spark", 1000, 1e9);
        d.stage().insert(e.display());
        e.start();
        rt.time().addFrameListener([this](const time::FrameEvent&) {
            harness.runtime().particles().update();
            respawn();
        });
        // The bare twin steps in the same slot of the frame, first on even frames
        // and second on odd ones, so neither gets the warmer cache.
        rt.setPhysicsStep([this] {
            auto wrapped = [this] {
                auto start = nz::bench::cpuNow();
                harness.runtime().physics().step();
                physicsMs += msSince(start);
            };
            auto bare = [this] {
                auto start = nz::bench::cpuNow();
                twin.respawn();
                auto stepStart = nz::bench::cpuNow();
                twin.step();
                bareMs += msSince(stepStart);
                twinMs += msSince(start);
            };
            if (physicsFrames++ % 2 == 0) {
                bare();
                wrapped();
            } else {
                wrapped();
                bare();
            }
        });
        balls.reserve(rain::kBalls);
    }

    void respawn() {
        auto& rt = harness.runtime();
        for (int i = 0; i < rain::kSpawnPerFrame && static_cast<int>(balls.size()) < rain::kBalls; ++i) {
            auto ball = rt.display().newImage("images/levels/ball_blue.png", 2 * rain::kRadius, 2 * rain::kRadius);
            ball->x = rain::spawnX(entries);
            ball->y = rain::spawnY(entries);
            ++entries;
            rt.physics().addBody(ball, {.parts = {{.density = rain::kDensity, .friction = rain::kFriction,
                                                   .bounce = rain::kBounce, .radius = rain::kRadius}},
                                        .isBullet = true,
                                        .linearDamping = rain::kLinearDamping,
                                        .angularDamping = rain::kAngularDamping});
            balls.push_back(ball);
        }
        for (auto& ball : balls) {
            if (ball->y <= rain::kRespawnBelow) continue;
            ball->x = rain::spawnX(entries);
            ball->y = rain::spawnY(entries);
            ++entries;
            auto body = rt.physics().body(*ball);
            body.setLinearVelocity(0, 0);
            body.setAngularVelocity(0);
        }
    }

    nzt::Harness harness;
    std::shared_ptr<display::Image> target;
    std::vector<std::shared_ptr<display::Image>> balls;
    int entries = 0;
    nz::bench::BareRainScene twin;
    long physicsFrames = 0;
    double physicsMs = 0;
    double bareMs = 0;
    double twinMs = 0;  // the twin's respawns and steps, not part of the update
};

struct Totals {
    double updateMs = 0, drawMs = 0, physicsMs = 0, bareMs = 0;
    long frames = 0;
    long ballsApart = 0;  // balls not where the bare twin's are at the end
};

// One scene of kFrames frames and its bare twin; `draw` false leaves the frame to the update.
void run(Totals& t, bool draw) {
    WrappedRain scene;
    auto* renderer = scene.harness.runtime().renderer();
    for (int f = 0; f < rain::kFrames; ++f) {
        double twinBefore = scene.twinMs;
        auto start = nz::bench::cpuNow();
        scene.harness.step(1);
        t.updateMs += msSince(start) - (scene.twinMs - twinBefore);
        if (!draw) continue;
        start = nz::bench::cpuNow();
        renderer->draw(scene.harness.runtime().display());
        t.drawMs += msSince(start);
    }
    // The comparison holds only while both worlds play the same game.
    for (int i = 0; i < scene.twin.balls(); ++i) {
        const auto& ball = *scene.balls.at(static_cast<std::size_t>(i));
        if (ball.x != scene.twin.ballX(i) || ball.y != scene.twin.ballY(i)) ++t.ballsApart;
    }
    t.physicsMs += scene.physicsMs;
    t.bareMs += scene.bareMs;
    t.frames += rain::kFrames;
}

void report(benchmark::State& state, const Totals& t) {
    const auto n = static_cast<double>(t.frames);
    state.counters["update_ms"] = t.updateMs / n;
    state.counters["physics_ms"] = t.physicsMs / n;
    state.counters["bare_box2d_ms"] = t.bareMs / n;
    state.counters["physics_vs_bare"] = t.physicsMs / t.bareMs;
    if (t.drawMs > 0) state.counters["draw_ms"] = t.drawMs / n;
    state.counters["balls_apart"] = static_cast<double>(t.ballsApart);
}

void BM_RainScene(benchmark::State& state) {
    Totals t;
    for (auto _ : state) run(t, true);
    report(state, t);
}
BENCHMARK(BM_RainScene)->Iterations(5)->Unit(benchmark::kSecond);

// The update alone, once: short enough to run under callgrind, whose counts
// (Driver::step less BareRainScene::respawn and step, World::step,
// BareRainScene::step) do not depend on the load.
void BM_RainSceneUpdate(benchmark::State& state) {
    Totals t;
    for (auto _ : state) run(t, false);
    report(state, t);
}
BENCHMARK(BM_RainSceneUpdate)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
