// The anchor rain scene through the platform layer (display objects, physics
// wrapper, particle kit, software draw) beside the same physics in bare
// Box2D, both run in each repetition: update, physics and draw ms a frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <numbers>
#include <limits>
#include <memory>
#include <vector>

#include "bare_box2d.h"
#include "cpu_clock.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"
#include "rain_scene.h"

namespace nzt = nz::platform::testing;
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
        rt.setPhysicsStep([this] {
            auto start = nz::bench::cpuNow();
            harness.runtime().physics().step();
            physicsMs += msSince(start);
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
    double physicsMs = 0;
};

void BM_RainScene(benchmark::State& state) {
    double updateMs = 0, drawMs = 0, physicsMs = 0, bareMs = 0;
    long frames = 0;
    for (auto _ : state) {
        {
            WrappedRain scene;
            auto* renderer = scene.harness.runtime().renderer();
            for (int f = 0; f < rain::kFrames; ++f) {
                auto start = nz::bench::cpuNow();
                scene.harness.step(1);
                updateMs += msSince(start);
                start = nz::bench::cpuNow();
                renderer->draw(scene.harness.runtime().display());
                drawMs += msSince(start);
            }
            physicsMs += scene.physicsMs;
            frames += rain::kFrames;
        }
        nz::bench::BareRainScene bare;
        for (int f = 0; f < rain::kFrames; ++f) {
            bare.respawn();
            auto start = nz::bench::cpuNow();
            bare.step();
            bareMs += msSince(start);
        }
    }
    const auto n = static_cast<double>(frames);
    state.counters["update_ms"] = updateMs / n;
    state.counters["physics_ms"] = physicsMs / n;
    state.counters["bare_box2d_ms"] = bareMs / n;
    state.counters["physics_vs_bare"] = physicsMs / bareMs;
    state.counters["draw_ms"] = drawMs / n;
}
BENCHMARK(BM_RainScene)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
