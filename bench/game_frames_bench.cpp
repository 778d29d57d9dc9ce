// Whole game frames, headless in software: the update (one runtime frame) and
// the draw of every level after each of its picks (the median frame of each,
// and the heaviest of those), at scale 1 and 2, and the worst frames right
// after a scene change or a pick, textures loaded or not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "cpu_clock.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "tests/support/whole_game.h"

namespace {

using nz::bench::msSince;

// The game as the binary builds it, headless at `scale`.
struct BenchGame : nz::support::WholeGame {
    explicit BenchGame(double scale) : WholeGame({.harness = {.scale = scale}}) {}
    int levelCount() { return game->levels().getLevelCount(); }

    struct FrameMs {
        double update = 0, draw = 0;
        double wall = 0;  // the whole frame as the player waits for it, other threads' work and waits included
        double total() const { return update + draw; }
    };
    // One frame: the runtime's steps, then the draw.
    FrameMs frame() {
        FrameMs ms;
        auto wallStart = std::chrono::steady_clock::now();
        auto start = nz::bench::cpuNow();
        harness.step(1);
        ms.update = msSince(start);
        start = nz::bench::cpuNow();
        runtime().renderer()->draw(runtime().display());
        ms.draw = msSince(start);
        ms.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        return ms;
    }
    // The worst of `n` frames.
    FrameMs worst(int n) {
        FrameMs w;
        for (int i = 0; i < n; ++i) {
            auto f = frame();
            w.wall = std::max(w.wall, f.wall);
            if (f.total() > w.total()) w.update = f.update, w.draw = f.draw;
        }
        return w;
    }
    // The median of `n` frames by their update and draw together: unlike a
    // mean, a frame the machine held up for others leaves it alone.
    FrameMs median(int n) {
        std::vector<FrameMs> frames;
        for (int i = 0; i < n; ++i) frames.push_back(frame());
        auto middle = frames.begin() + n / 2;
        std::nth_element(frames.begin(), middle, frames.end(),
                         [](const FrameMs& a, const FrameMs& b) { return a.total() < b.total(); });
        return *middle;
    }
    // A frame that opens level n (from the main menu, so a level may open again).
    FrameMs openLevel(int n) {
        runtime().scenes().gotoScene("mainmenu");
        auto wallStart = std::chrono::steady_clock::now();
        auto start = nz::bench::cpuNow();
        runtime().scenes().gotoScene("level" + std::to_string(n));
        double build = msSince(start);
        double buildWall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        auto f = frame();
        f.update += build;
        f.wall += buildWall;
        return f;
    }
    // The two frames of a tap on zindle i (0-based) of the open toolbar; the worse one.
    FrameMs pick(int i) {
        using nz::platform::display::TouchPhase;
        runtime().input().queueTouch(TouchPhase::Began, 85.0 + 80 * i, 92.5, 0);
        auto began = frame();
        runtime().input().queueTouch(TouchPhase::Ended, 85.0 + 80 * i, 92.5, 0);
        auto ended = frame();
        auto worse = began.total() > ended.total() ? began : ended;
        worse.wall = std::max(began.wall, ended.wall);
        return worse;
    }
};

constexpr int kToolbarOpenFrames = 60;  // the toolbar slides in during the first second
constexpr int kSettleFrames = 90;       // the pick's zindle gets going
constexpr int kMeasuredFrames = 60;

// Every level and each of its three picks: prints the median frame of each
// (ms, on stderr, beside the benchmark's own table) and reports the heaviest.
// A busy machine only adds time, and a burst of it can lift a whole measure:
// the five heaviest are measured twice more and each keeps its lowest.
void BM_HeaviestLevelFrame(benchmark::State& state) {
    constexpr std::size_t kRemeasured = 5;
    constexpr int kMeasures = 3;
    const double scale = static_cast<double>(state.range(0));
    struct Case {
        int level = 0, pick = 0;
        BenchGame::FrameMs frame;
    };
    Case worst;
    for (auto _ : state) {
        BenchGame g(scale);
        auto measure = [&g](int level, int pick) {
            g.openLevel(level);
            for (int f = 0; f < kToolbarOpenFrames; ++f) g.harness.step(1);
            g.pick(pick);
            for (int f = 0; f < kSettleFrames; ++f) g.harness.step(1);
            return g.median(kMeasuredFrames);
        };
        std::vector<Case> cases;
        std::fprintf(stderr, "median frame (update + draw, ms) at scale %g, picks 0 1 2:\n", scale);
        for (int n = 1; n <= g.levelCount(); ++n) {
            std::fprintf(stderr, "  level %2d", n);
            for (int i = 0; i < 3; ++i) {
                cases.push_back({n, i, measure(n, i)});
                std::fprintf(stderr, " %6.2f", cases.back().frame.total());
            }
            std::fprintf(stderr, "%s", n % 2 == 0 ? "\n" : "   ");
        }
        const auto heavier = [](const Case& a, const Case& b) { return a.frame.total() > b.frame.total(); };
        const auto lighter = [](const Case& a, const Case& b) { return a.frame.total() < b.frame.total(); };
        const std::size_t top = std::min(kRemeasured, cases.size());
        std::partial_sort(cases.begin(), cases.begin() + static_cast<std::ptrdiff_t>(top), cases.end(), heavier);
        for (std::size_t c = 0; c < top; ++c) {
            for (int again = 1; again < kMeasures; ++again) {
                auto m = measure(cases[c].level, cases[c].pick);
                if (m.total() < cases[c].frame.total()) cases[c].frame = m;
            }
        }
        worst = *std::max_element(cases.begin(), cases.begin() + static_cast<std::ptrdiff_t>(top), lighter);
        std::fprintf(stderr, "heaviest at scale %g (the lowest of %d measures of the %zu heaviest): level %d, pick %d, "
                     "%.2f ms\n", scale, kMeasures, top, worst.level, worst.pick, worst.frame.total());
    }
    state.counters["worst_ms"] = worst.frame.total();
    state.counters["update_ms"] = worst.frame.update;
    state.counters["draw_ms"] = worst.frame.draw;
    state.counters["level"] = worst.level;
    state.counters["pick"] = worst.pick;
}
BENCHMARK(BM_HeaviestLevelFrame)->ArgName("scale")->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

// One level and pick, for quick measures: mean update and draw a frame.
void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int pick = static_cast<int>(state.range(1));
    BenchGame g(static_cast<double>(state.range(2)));
    g.openLevel(level);
    for (int f = 0; f < kToolbarOpenFrames; ++f) g.harness.step(1);
    g.pick(pick);
    for (int f = 0; f < kSettleFrames; ++f) g.harness.step(1);
    BenchGame::FrameMs sum;
    int frames = 0;
    for (auto _ : state) {
        auto f = g.frame();
        sum.update += f.update;
        sum.draw += f.draw;
        ++frames;
    }
    state.counters["update_ms"] = sum.update / frames;
    state.counters["draw_ms"] = sum.draw / frames;
}
// A spiral level with the particle balls (5), the heaviest pick, at scale 1 and 2.
BENCHMARK(BM_LevelFrame)->ArgNames({"level", "pick", "scale"})->Args({5, 0, 1})->Args({5, 0, 2})->Args({23, 2, 1})->Args({28, 1, 1})->Args({28, 1, 2})->Args({32, 0, 2})
    ->Iterations(300)->Unit(benchmark::kMillisecond);

// The worst frame from a scene change into each level, and from each pick,
// through the frames after it, every level met for the first time.
void BM_WorstFrameAfterSceneChangeOrPick(benchmark::State& state) {
    double worstChange = 0, worstPick = 0, wallChange = 0, wallPick = 0;
    int changeLevel = 0, pickLevel = 0;
    for (auto _ : state) {
        BenchGame g(1);
        g.runtime().scenes().gotoScene("mainmenu");
        g.worst(120);
        for (int n = 1; n <= g.levelCount(); ++n) {
            for (int i = 0; i < 3; ++i) {
                auto opened = g.openLevel(n);
                auto after = g.worst(kToolbarOpenFrames);
                double change = std::max(opened.total(), after.total());
                if (change > worstChange) worstChange = change, changeLevel = n;
                wallChange = std::max({wallChange, opened.wall, after.wall});
                auto picked = g.pick(i);
                auto settled = g.worst(30);
                double pick = std::max(picked.total(), settled.total());
                if (pick > worstPick) worstPick = pick, pickLevel = n;
                wallPick = std::max({wallPick, picked.wall, settled.wall});
            }
        }
    }
    state.counters["scene_change_ms"] = worstChange;
    state.counters["scene_change_level"] = changeLevel;
    state.counters["pick_ms"] = worstPick;
    state.counters["pick_level"] = pickLevel;
    state.counters["scene_change_wall_ms"] = wallChange;
    state.counters["pick_wall_ms"] = wallPick;
}
BENCHMARK(BM_WorstFrameAfterSceneChangeOrPick)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
