// Plays a Runtime from outside: frames, virtual time, touches and pictures.
// The harness and the binary's --script mode both drive the game through it.
#pragma once

#include <filesystem>

#include "platform/display/events.h"
#include "platform/runtime/runtime.h"

namespace nz::platform::headless {

class Driver {
public:
    // The longest drag: a day of frames, far inside what a frame count holds.
    static constexpr int kMaxDragMs = 86'400'000;

    explicit Driver(Runtime& runtime) : runtime_(runtime) {}

    Runtime& runtime() { return runtime_; }

    void step(int frames = 1);
    // Plays whole frames until at least `ms` of virtual time have passed.
    void runFor(double ms);

    // Each queues the phase and plays one frame, so it is delivered at that
    // frame's input step as a real touch would be.
    void touch(display::TouchPhase phase, double x, double y);
    void tap(double x, double y);
    // Began at (x1, y1), moved once a frame, ended at (x2, y2) after `ms`
    // (at most kMaxDragMs); stops early when the app quits.
    void drag(double x1, double y1, double x2, double y2, double ms);

    bool screenshot(const std::filesystem::path& file) { return runtime_.screenshot(file); }

private:
    Runtime& runtime_;
};

}  // namespace nz::platform::headless
