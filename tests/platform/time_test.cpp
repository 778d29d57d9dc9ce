// Timers, tweens, frame listeners and easing on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/time/easing.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using time::Easing;

// Steps a headless runtime frame by frame and checks when timers, tweens and frame listeners run,
// against a clock that moves only with the harness. Each clock test makes its own harness, so
// times and frame numbers start afresh; callbacks note what they saw in local variables, which are
// compared after the run. The easing test needs no clock and calls the curves directly.
TEST(Time, TimersFireOnTheFirstFrameAtOrAfterTheirDueTime) {
    nzt::Harness h;
    auto& t = h.runtime().time();
    std::vector<double> once, repeat;
    t.performWithDelay(100, [&](const time::TimerEvent&) { once.push_back(t.now()); });
    auto handle = t.performWithDelay(50, [&](const time::TimerEvent& e) {
        repeat.push_back(t.now());
        // With a repeat count of 0 the timer has no last firing of its own, so it is cancelled
        // from inside its third call; 1000 ms would have room for 20.
        if (e.count == 3) e.source.cancel();
    }, 0);
    h.runFor(1000);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0], 100, 1e-9);  // frame 6 is at exactly 100 ms
    ASSERT_EQ(repeat.size(), 3u);
    EXPECT_NEAR(repeat[0], 50, 1e-9);
    EXPECT_NEAR(repeat[1], 100, 1e-9);
    EXPECT_NEAR(repeat[2], 150, 1e-9);
    EXPECT_FALSE(handle.isActive());
    handle.cancel();  // twice is harmless
}

TEST(Time, ThingsAddedDuringAStepRunFromTheNextFrame) {
    nzt::Harness h;
    auto& t = h.runtime().time();
    std::vector<std::uint64_t> frames;
    time::Handle second;
    auto first = t.addFrameListener([&](const time::FrameEvent& e) {
        // Each entry is the frame number times ten plus the listener's digit, so 21 and 22 are the
        // first and second listener in frame 2.
        frames.push_back(e.frame * 10 + 1);
        if (!second.isActive()) second = t.addFrameListener([&](const time::FrameEvent& f) { frames.push_back(f.frame * 10 + 2); });
    });
    h.step(2);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{11, 21, 22}));
    // One removed during a step does not run again, not even later in that step.
    frames.clear();
    // The first listener must go before the second does, or it would find the second inactive and
    // add it again.
    first.cancel();
    t.addFrameListener([&](const time::FrameEvent&) { second.cancel(); });
    h.step(2);
    // In frame 3 the second listener runs before the later one that cancels it, which gives 32;
    // frame 4 would have added 42.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{32}));
}

TEST(Time, TweenMovesFromItsStartValuesAndCompletesOnTime) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto& t = h.runtime().time();
    auto r = d.newRect(0, 0, 10, 10);
    double completedAt = -1;
    t.to(r, {.time = 500, .delay = 100, .x = 100.0, .alpha = 0.0, .onComplete = [&] { completedAt = t.now(); }});
    r->x = 20;  // the start is read when the tween starts, after its delay
    h.runFor(100);
    EXPECT_DOUBLE_EQ(r->x, 20);
    h.runFor(250);
    // At 350 ms the tween is 250 of its 500 ms in: 20 + 0.5 * (100 - 20) = 60. A start read at the
    // call to t.to would give 50.
    EXPECT_NEAR(r->x, 60, 1e-6);
    EXPECT_NEAR(r->alpha, 0.5, 1e-6);
    h.runFor(300);
    EXPECT_DOUBLE_EQ(r->x, 100);
    // The delay of 100 and the duration of 500 end at 600 ms, which is exactly frame 36, so no
    // rounding up to a later frame shows.
    EXPECT_NEAR(completedAt, 600, 1e-9);
}

TEST(Time, TweenOrTimerOfARemovedObjectDoesNothing) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto& t = h.runtime().time();
    auto r = d.newRect(0, 0, 10, 10);
    bool completed = false, fired = false;
    t.to(r, {.time = 100, .x = 50.0, .onComplete = [&] { completed = true; }});
    // The last argument ties the timer to the rectangle, so removing the rectangle also stops the
    // timer.
    t.performWithDelay(50, [&](const time::TimerEvent&) { fired = true; }, 1, r);
    h.step(1);
    // One frame has already moved x, so the value is taken here and must stay the same after the
    // removal.
    double x = r->x;
    r->removeSelf();
    h.runFor(200);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fired);
    EXPECT_DOUBLE_EQ(r->x, x);
    EXPECT_EQ(t.activeTweens(), 0u);
}

TEST(Time, WaitRunsOnceAndCancelStopsIt) {
    nzt::Harness h;
    auto& t = h.runtime().time();
    int a = 0, b = 0;
    t.wait(200, [&] { ++a; });
    auto cancelled = t.wait(200, [&] { ++b; });
    h.runFor(100);
    // At 100 ms both waits are still pending, so only the cancelled one may be missing at 200 ms.
    cancelled.cancel();
    h.runFor(500);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(Easing, EndPointsAndMidpoints) {
    struct Case {
        Easing curve;
        double mid;  // value at u = 0.5
    };
    const Case cases[] = {
        {Easing::Linear, 0.5},      {Easing::InQuad, 0.25},     {Easing::OutQuad, 0.75},
        {Easing::InOutQuad, 0.5},   {Easing::OutInQuad, 0.5},   {Easing::InExpo, 1.0 / 32},
        {Easing::OutExpo, 1 - 1.0 / 32}, {Easing::InOutExpo, 0.5}, {Easing::OutInExpo, 0.5},
        {Easing::OutBounce, 0.765625}, {Easing::InCubic, 0.125}, {Easing::InOutSine, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.curve));
        // The ends must be exact for the exponential curves too, where the bare formula 2^(10(u -
        // 1)) gives 1/1024 at 0.
        EXPECT_DOUBLE_EQ(time::ease(c.curve, 0), 0);
        EXPECT_DOUBLE_EQ(time::ease(c.curve, 1), 1);
        EXPECT_NEAR(time::ease(c.curve, 0.5), c.mid, 1e-9);
    }
    // Out-in curves rise fast, flatten in the middle, rise fast again.
    EXPECT_GT(time::ease(Easing::OutInExpo, 0.25), 0.4);
    // Both curves pass 0.5 in the middle, so the quarter point tells them apart: about 0.484 for
    // out-in and 0.016 for in-out.
    EXPECT_LT(time::ease(Easing::InOutExpo, 0.25), 0.1);
}

TEST(Time, AMutableListenerKeepsItsStateBetweenFrames) {
    nzt::Harness h;
    int frames = 0, fired = 0;
    // The count lives in the lambda itself; if a fresh copy were called each frame, the result
    // would stay at 1.
    h.runtime().time().addFrameListener([count = 0, &frames](const time::FrameEvent&) mutable { frames = ++count; });
    h.runtime().time().performWithDelay(10, [count = 0, &fired](const time::TimerEvent&) mutable { fired = ++count; }, 3);
    h.step(5);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(fired, 3);
}
