// Platform benchmarks: drawing a busy frame headless in software, and touch
// dispatch through a large tree.
#include <benchmark/benchmark.h>

#include "platform/headless/harness.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"

namespace nzt = nz::platform::headless;
using namespace nz::platform;

namespace {

// 500 images and 200 texts, spread over the content area in a few groups.
void BM_RenderFrame500Images200Texts(benchmark::State& state) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    std::vector<std::shared_ptr<display::Group>> groups;
    for (int g = 0; g < 5; ++g) groups.push_back(d.newGroup());
    for (int i = 0; i < 500; ++i) {
        auto img = d.newImage("images/zindles/bigballs.png", 32, 32, groups[i % 5].get());
        img->x = (i * 37) % 320;
        img->y = (i * 53) % 480;
        img->rotation = i % 360;
    }
    for (int i = 0; i < 200; ++i) {
        auto t = d.newText("Text " + std::to_string(i), (i * 41) % 320, (i * 29) % 480, "Helvetica", 14,
                           groups[i % 5].get());
        t->setFillColor(255, 255, 255);
    }
    auto* renderer = h.runtime().renderer();
    for (auto _ : state) {
        renderer->draw(d);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame500Images200Texts)->Unit(benchmark::kMillisecond);

// 1,000 touches through a tree of 1,000 objects (10 groups of 100), each
// listening and declining, so every touch walks the whole hit list.
void BM_Dispatch1000TouchesThrough1000Objects(benchmark::State& state) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    int delivered = 0;
    for (int g = 0; g < 10; ++g) {
        auto group = d.newGroup();
        group->x = g * 3;
        for (int i = 0; i < 100; ++i) {
            auto r = d.newRect(160, 240, 300, 460, group.get());
            r->setTouchListener([&delivered](const display::TouchEvent&) {
                ++delivered;
                return false;
            });
        }
    }
    auto& input = h.runtime().input();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            input.dispatch(i % 2 == 0 ? display::TouchPhase::Began : display::TouchPhase::Ended, 160, 240, 0, 0);
    }
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_Dispatch1000TouchesThrough1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

