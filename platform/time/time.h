// Time: the millisecond clock, the wall clock, per-frame listeners, timers and
// tweens. The runtime advances it once a frame; everything here runs on that
// one thread. Handles may be cancelled any number of times, also after the
// thing they name has finished.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/time/easing.h"

namespace nz::platform::display {
class DisplayObject;
}

namespace nz::platform::time {

// Names a listener, timer or tween; cancelling stops it before its next run.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    void cancel() const {
        if (auto a = alive_.lock()) *a = false;
    }
    bool isActive() const {
        auto a = alive_.lock();
        return a && *a;
    }

private:
    std::weak_ptr<bool> alive_;
};

struct FrameEvent {
    double time = 0;   // ms since start, at this frame
    double delta = 0;  // ms since the previous frame
    std::uint64_t frame = 0;
};

struct TimerEvent {
    int count = 0;  // how many times it has fired, this one included
    Handle source;
};

struct TweenDef {
    double time = 500;  // ms
    double delay = 0;   // ms
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
    Easing easing = Easing::Linear;
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

class Time {
public:
    // ms since start at the current frame.
    double now() const { return now_; }
    std::uint64_t frameCount() const { return frame_; }
    // Whole seconds of the wall clock (virtual runs count from a fixed base).
    std::int64_t wallClock() const;
    void useVirtualWallClock(std::int64_t baseSeconds) { virtualWallBase_ = baseSeconds; }
    // The wall clock reads `seconds` now and runs on with the virtual clock.
    void setWallClock(std::int64_t seconds) { virtualWallBase_ = seconds - static_cast<std::int64_t>(now_ / 1000); }

    // Called every frame, in the order added, with the frame's time.
    Handle addFrameListener(std::function<void(const FrameEvent&)> listener);

    // Fires `iterations` times (0: until cancelled), every `delay` ms, on the
    // first frame at or after each due time. With an owner, a removed owner
    // cancels it.
    Handle performWithDelay(double delay, std::function<void(const TimerEvent&)> fn, int iterations = 1,
                            std::weak_ptr<display::DisplayObject> owner = {});

    // Tweens the given properties of `target` from their values when it starts
    // (after the delay) to the given ones. A target removed meanwhile ends the
    // tween silently, completion included. A null target makes a plain wait.
    Handle to(const std::shared_ptr<display::DisplayObject>& target, TweenDef def);
    // Sets the given values now and tweens back to the current ones.
    Handle from(const std::shared_ptr<display::DisplayObject>& target, TweenDef def);
    // A one-shot wait whose completion runs `fn`.
    Handle wait(double delay, std::function<void()> fn);

    void cancelAll();
    std::size_t activeTweens() const;
    std::size_t activeTimers() const;
    std::size_t activeFrameListeners() const;

    // The frame steps, called by the runtime.
    void beginFrame(double nowMs);
    void runTimers();
    void runTweens();
    void runFrameListeners();

private:
    // Callbacks are shared, not copied, for each call: a callback may add
    // listeners (moving the vector) and a mutable one keeps its state.
    struct Listener {
        std::shared_ptr<bool> alive;
        std::shared_ptr<std::function<void(const FrameEvent&)>> fn;
        std::uint64_t addedFrame;
    };
    struct Timer {
        std::shared_ptr<bool> alive;
        std::shared_ptr<std::function<void(const TimerEvent&)>> fn;
        double due;
        double delay;
        int remaining;  // 0: forever
        int count = 0;
        std::uint64_t seq;
        std::uint64_t addedFrame;
        bool owned;
        std::weak_ptr<display::DisplayObject> owner;
    };
    struct Tween {
        std::shared_ptr<bool> alive;
        TweenDef def;
        double start;
        bool started = false;
        bool hasTarget;
        std::weak_ptr<display::DisplayObject> target;
        double x0 = 0, y0 = 0, xs0 = 1, ys0 = 1, r0 = 0, a0 = 1;
        std::uint64_t addedFrame;
    };

    double now_ = 0;
    double previous_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t seq_ = 0;
    std::optional<std::int64_t> virtualWallBase_;
    std::vector<Listener> listeners_;
    std::vector<Timer> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace nz::platform::time
