// The side scroll view through real touch delivery on the virtual clock: the
// drag, the coast and its slowing, the limits and the glide back, the scroll
// bar, the shared extents and the clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/side_scroll_view.h"
#include "controls_support.h"
#include "platform/input/input.h"

namespace nz::controls_test {
namespace {

using controls::SideScrollOptions;
using controls::SideScrollView;
using controls::SideScrollViewModule;

struct ScrollStage : ControlStage {
    // The base class is built first, so its runtime already exists when the module is made from
    // it.
    SideScrollViewModule module{runtime()};
    std::shared_ptr<SideScrollView> view;

    // A view holding one block of content `length` points long along its axis.
    explicit ScrollStage(double length = 960, SideScrollOptions options = {}) {
        // The view comes first because the block is made as its child. Rectangles are placed by
        // their centre, so a centre at length / 2 makes the content start at 0.
        view = module.create(options);
        if (options.vertical)
            screen().newRect(160, length / 2, 320, length, view.get());
        else
            screen().newRect(length / 2, 240, length, 480, view.get());
    }
    void press(double at) { touch(TouchPhase::Began, point(at)); }
    void move(double at) { touch(TouchPhase::Moved, point(at)); }
    void lift(double at) { touch(TouchPhase::Ended, point(at)); }
    // Turns one number into a point along the view's own axis and fixes the other coordinate at
    // 100, so the same helpers drive vertical and horizontal views.
    display::Point point(double at) const { return view->vertical() ? display::Point{100, at} : display::Point{at, 100}; }
    // Moves the finger by `step` a frame, `frames` times, and lifts it.
    void flick(double from, double step, int frames) {
        // The finger lifts where the last move left it, so the lift adds no distance: flick(400,
        // -25, 6) ends at 250 after dragging 150 points.
        press(from);
        for (int i = 1; i <= frames; ++i) move(from + step * i);
        lift(from + step * frames);
    }
};

TEST(SideScrollView, FollowsTheFingerAndPastItsNearLimitAtHalfSpeed) {
    ScrollStage s;
    EXPECT_EQ(s.view->y, 0);
    s.press(300);
    EXPECT_TRUE(s.view->isFocus());
    EXPECT_EQ(s.runtime().input().focus(), s.view);
    s.move(250);
    EXPECT_EQ(s.view->y, -50);
    s.move(230);
    EXPECT_EQ(s.view->y, -70);
    // The choice between full and half speed looks at where the content was before the move. From
    // -70 the 100 points count in full and end at 30, past the limit of 0; the next 20 points
    // start beyond it and count as 10, giving 40.
    s.move(330);
    EXPECT_EQ(s.view->y, 30) << "it was inside the limits before this move";
    s.move(350);
    EXPECT_EQ(s.view->y, 40) << "beyond the near limit: half the finger's movement";
    s.lift(350);
    EXPECT_FALSE(s.view->isFocus());
    EXPECT_FALSE(s.runtime().input().focus());
    // The catcher beneath received no phase, so the view kept the whole touch to itself.
    EXPECT_TRUE(s.below.empty());

    // Let go beyond the limit, it glides back in 400 ms with an out-quadratic easing.
    EXPECT_FALSE(s.view->isScrolling());
    const double from = s.view->y;
    const double start = s.runtime().time().now();
    s.h.runFor(200);
    // The share of the 400 ms is taken from the clock, since time advances in frames and need not
    // stop at exactly 200. Halfway through, an out-quadratic easing has covered 0.75 of the way,
    // so about 10 of the 40 points remain.
    const double u = (s.runtime().time().now() - start) / 400;
    EXPECT_NEAR(s.view->y, from * (1 - platform::time::ease(platform::time::Easing::OutQuad, u)), from * 0.1);
    // Brings the total to 420 ms, past the end of the glide, so the position can be compared
    // exactly.
    s.h.runFor(220);
    EXPECT_EQ(s.view->y, 0);
    EXPECT_EQ(s.view->velocity(), 0);

    // A horizontal view moves along x; its y stays at its top.
    ScrollStage wide(960, {.vertical = false, .top = 10});
    EXPECT_EQ(wide.view->y, 10);
    wide.press(200);
    wide.move(150);
    EXPECT_EQ(wide.view->x, -50);
    EXPECT_EQ(wide.view->y, 10);
}

TEST(SideScrollView, AFlickCoastsOnSlowingFrameByFrameUntilItsSpeedIsBelowAHundredth) {
    // The content is long enough that the coast ends by its own slowing and not at a limit.
    ScrollStage s(20000);
    std::vector<double> speeds;
    std::vector<double> places;
    s.runtime().time().addFrameListener([&](const auto&) {
        // Skips the frames before the coast begins but goes on recording after it ends, so that
        // the first speed of zero is in the list.
        if (!s.view->isScrolling() && speeds.empty()) return;
        speeds.push_back(s.view->velocity());
        places.push_back(s.view->y);
    });
    s.flick(400, -25, 6);
    s.h.runFor(3000);
    ASSERT_GT(speeds.size(), 10u);
    EXPECT_FALSE(s.view->isScrolling());
    // Speeds are in points per millisecond. The flick moves 25 points a frame, and the first
    // recorded frame has already slowed it once by the factor 0.953.
    EXPECT_NEAR(speeds.front(), -25 / platform::Runtime::kFrameMs * 0.953, 1e-9);
    std::size_t stop = 0;
    for (std::size_t i = 1; i < speeds.size(); ++i) {
        if (speeds[i] == 0) {
            stop = i;
            break;
        }
        EXPECT_NEAR(speeds[i], speeds[i - 1] * 0.953, 1e-12);
        EXPECT_EQ(places[i], std::floor(places[i])) << "coasting keeps whole points";
        // Rounding down to whole points can leave a slow frame in the same place, so equal
        // positions are accepted and only a step back fails.
        EXPECT_LT(places[i], places[i - 1] + 1e-9);
    }
    // Guards the index stop - 2 below, which would wrap around for an unsigned value under 2.
    ASSERT_GT(stop, 1u);
    // The limit is tested one frame late: a single frame still runs with a speed below 0.01, and
    // the next one sets it to zero.
    EXPECT_LT(std::abs(speeds[stop - 1]), 0.01);
    EXPECT_GE(std::abs(speeds[stop - 2]), 0.01);
    // The drag alone covers only 150 points, so the rest of the way must come from coasting.
    EXPECT_LT(s.view->y, -500) << "it went well past where the finger let go";
    const double rest = s.view->y;
    s.h.runFor(500);
    EXPECT_EQ(s.view->y, rest);
}

TEST(SideScrollView, ABareTapLeavesTheContentWhereItRests) {
    ScrollStage s;
    s.h.runFor(5000);  // the measure must not start from the clock's zero
    s.press(400);
    // Eighteen moves of 15 points bring the finger from 400 to 130 and the content to -270. The
    // pause after them lets the measured speed drop to zero, so the lift starts no coast.
    for (int i = 1; i <= 18; ++i) s.move(400 - 15 * i);
    s.h.runFor(100);  // held still, then let go where it is
    s.lift(130);
    s.h.runFor(1000);
    const double rest = s.view->y;
    ASSERT_EQ(rest, -270);
    // A press and lift at one place must measure no speed, neither from the earlier drag nor from
    // the time that has passed since.
    s.press(300);
    s.lift(300);
    s.h.runFor(1500);
    EXPECT_EQ(s.view->y, rest);
}

TEST(SideScrollView, CoastingPastALimitGlidesBackToIt) {
    struct Case {
        const char* name;
        double length, top, step;
        double target;
    };
    // The far limit is the room less the content, 480 - 960 = -480, and the near limit is the top.
    // Content of 200 points is shorter than the room, so it has only one resting place and returns
    // to its top of 20 from either side.
    const Case cases[] = {
        {"long content flicked past its far end", 960, 0, -60, -480},
        {"long content flicked past its near end", 960, 0, 60, 0},
        {"short content dragged up", 200, 20, -10, 20},
        {"short content dragged down", 200, 20, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollStage s(c.length, {.top = c.top});
        // Eight moves of 60 points already cover the 480 points between the limits, so the speed
        // left at the lift carries the content beyond.
        s.flick(240, c.step, 8);
        s.h.runFor(1500);
        EXPECT_EQ(s.view->y, c.target);
        EXPECT_FALSE(s.view->isScrolling());
    }
}

TEST(SideScrollView, ATouchWhileItCoastsOrGlidesStopsTheContentWhereItIs) {
    for (bool gliding : {false, true}) {
        SCOPED_TRACE(gliding ? "gliding" : "coasting");
        ScrollStage s(20000);
        if (gliding)
            s.flick(200, 40, 4);  // past the near limit
        else
            s.flick(400, -30, 5);
        s.h.runFor(100);
        s.press(300);
        // Read after the press, since the touch itself is what stops the content; from here on it
        // may not drift.
        const double held = s.view->y;
        EXPECT_FALSE(s.view->isScrolling());
        s.h.runFor(500);
        EXPECT_EQ(s.view->y, held);
        s.move(290);
        // When caught while gliding, the content is still past the near limit and above 0, so ten
        // points of finger count as 5. When caught while coasting it is within the limits and
        // follows in full.
        EXPECT_EQ(s.view->y, held + (held > 0 ? -5 : -10));
    }
}

TEST(SideScrollView, AWheelDragsTheContentAsAFingerWouldAndItSettlesWithoutCoasting) {
    ScrollStage s;
    s.view->addScrollBar(255, 255, 255);
    auto& input = s.runtime().input();
    // The scroll is only queued here; the single frame stepped after it delivers it to the view
    // under the point (100, 200).
    auto turn = [&](double dy) {
        input.queueScroll(100, 200, 0, dy);
        s.h.step(1);
    };
    for (int i = 0; i < 3; ++i) turn(-40);
    EXPECT_EQ(s.view->y, -120);
    EXPECT_FALSE(s.view->isFocus()) << "no finger holds it";
    EXPECT_GT(s.view->scrollBar()->alpha, 0) << "the bar shows while the wheel turns";
    s.h.runFor(700);
    EXPECT_EQ(s.view->y, -120) << "let go without speed: no coast";
    EXPECT_EQ(s.view->velocity(), 0);
    EXPECT_LT(s.view->scrollBar()->alpha, 0.01) << "and the bar has faded once it rested";
    EXPECT_TRUE(s.below.empty()) << "nothing beneath saw a touch";

    // Past the near limit at half the distance, and back to it once the wheel rests.
    for (int i = 0; i < 5; ++i) turn(40);
    EXPECT_EQ(s.view->y, 60);
    s.h.runFor(600);
    EXPECT_EQ(s.view->y, 0);

    // Across its axis, or while a finger holds it, a view leaves the wheel alone.
    EXPECT_FALSE(input.dispatchScroll(100, 200, 40, 0, s.runtime().time().now()));
    s.press(300);
    turn(-40);
    // The turn would have moved the content to -40. It is dropped, and the finger's drag still
    // counts from its own press at 300.
    EXPECT_EQ(s.view->y, 0);
    s.move(250);
    EXPECT_EQ(s.view->y, -50) << "the finger still drags it";
}

TEST(SideScrollView, WhileScrollingIsDisabledTheContentStaysWhereItIsLetGo) {
    ScrollStage s;
    s.view->setScrollDisabled(true);
    s.flick(200, 30, 4);  // past the near limit
    // Dragging still works while scrolling is disabled. What is switched off is what follows the
    // lift: no coast, and no glide back from beyond the limit.
    const double let = s.view->y;
    EXPECT_GT(let, 0);
    s.h.runFor(1000);
    EXPECT_EQ(s.view->y, let);
    EXPECT_EQ(s.view->velocity(), 0) << "no velocity is measured";
}

TEST(SideScrollView, AViewMadeWithAWidthChangesTheExtentsOfEveryView) {
    ScrollStage s(640, {.vertical = false});
    EXPECT_EQ(s.view->farLimit(), 320 - 640);
    // The extents belong to the module and not to one view, so this width also changes the older
    // view: its far limit goes from 320 - 640 = -320 to 400 - 640 = -240.
    auto second = s.module.create({.vertical = false, .width = 400});
    EXPECT_EQ(s.view->extents().contentWidth, 400);
    EXPECT_EQ(s.view->extents().viewableWidth, 400);
    EXPECT_EQ(s.view->farLimit(), 400 - 640);
    // The new view is dropped at once, yet the height it was made with stays in force for the
    // others.
    s.module.create({.height = 600});
    EXPECT_EQ(second->extents().contentHeight, 600);
}

TEST(SideScrollView, TheScrollBarIsSizedByTheRoomAndFollowsTheContent) {
    ScrollStage s;  // content twice as long as its room
    s.view->addScrollBar();
    auto bar = s.view->scrollBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), &s.screen().stage()) << "on the stage, outside the view";
    // The bar's length is room * content / (2 * content - room), here 480 * 960 / (1920 - 480) =
    // 320.
    EXPECT_DOUBLE_EQ(bar->height(), 320);
    EXPECT_EQ(bar->width(), 5);
    // Positions are centres, so half the thickness of 5 is taken off to get the left edge, which
    // lies 7 points in from the right side of the room.
    EXPECT_EQ(bar->x - 2.5, 320 - 7);
    EXPECT_EQ(bar->y, 160);
    EXPECT_EQ(bar->fill, display::Color::rgb255(0, 0, 0, 120));
    // The ratio is the bar's length over the content's, here one third, and it turns content
    // movement into bar movement.
    EXPECT_DOUBLE_EQ(s.view->yRatio(), 320.0 / 960);
    s.h.runFor(420);
    EXPECT_EQ(bar->alpha, 0) << "it fades out once made";

    s.press(400);
    s.h.runFor(220);
    EXPECT_EQ(bar->alpha, 1) << "and in while the finger is down";
    s.move(100);
    // The content is at -300, so the bar has moved down by 300 / 3 = 100 from its first centre of
    // 160.
    EXPECT_DOUBLE_EQ(bar->y, 300 * 320.0 / 960 + 160);
    // The content goes to -600, which would put the bar's centre at 360. It is held at 315, where
    // the bar's lower end is 5 points above the bottom of the room.
    s.move(-200);  // the content's far end past its far margin
    EXPECT_DOUBLE_EQ(bar->y, 480 - 5 - 160) << "held 5 points inside the room";
    s.move(1200);
    EXPECT_DOUBLE_EQ(bar->y, 5 + 160);
    s.lift(1200);
    s.h.runFor(500);
    EXPECT_EQ(bar->alpha, 0);

    // The colour given, and a fresh bar in place of the old one.
    s.view->addScrollBar(255, 255, 255);
    // Adding a bar again removes the first from the stage, so a view does not gather several;
    // handles to the old one must be fetched anew.
    EXPECT_TRUE(bar->isRemoved());
    EXPECT_EQ(s.view->scrollBar()->fill, display::Color::rgb255(255, 255, 255, 120));

    ScrollStage wide(640, {.vertical = false});
    wide.view->addScrollBar(10, 20, 30, 200);
    // The same formula along x: 320 * 640 / (1280 - 320) is about 213.3.
    EXPECT_DOUBLE_EQ(wide.view->scrollBar()->width(), 320.0 * 640 / (2 * 640 - 320));
    EXPECT_EQ(wide.view->scrollBar()->y - 2.5, 480 - 7);
    EXPECT_EQ(wide.view->scrollBar()->fill, display::Color::rgb255(10, 20, 30, 200));
}

TEST(SideScrollView, ContentNoLongerThanHalfItsRoomGetsABarAcrossTheRoom) {
    // At 240, half the room of 480, the divisor 2 * 240 - 480 is zero, and for shorter content it
    // is negative. In these cases the bar takes the room less 5 points at each end, 470.
    for (double length : {240.0, 100.0, 0.0}) {
        SCOPED_TRACE(length);
        ScrollStage s(length);
        s.view->addScrollBar();
        const auto& bar = *s.view->scrollBar();
        EXPECT_DOUBLE_EQ(bar.height(), 470);
        // A division by zero would show up here as an infinite or NaN position, both when the bar
        // is made and after a drag has moved it.
        EXPECT_TRUE(std::isfinite(bar.y));
        s.flick(200, 10, 3);
        s.h.runFor(600);
        EXPECT_TRUE(std::isfinite(bar.y));
        EXPECT_EQ(s.view->y, 0);
    }
}

TEST(SideScrollView, CleanUpEndsTheCoastingAndRemovalTakesTheBarAlong) {
    ScrollStage s(20000);
    s.view->addScrollBar();
    auto bar = s.view->scrollBar();
    // cleanUp takes the bar away and ends the work done in each frame, but the view stays on the
    // stage and still answers touches.
    s.view->cleanUp();
    EXPECT_TRUE(bar->isRemoved());
    EXPECT_FALSE(s.view->scrollBar());
    s.flick(400, -30, 5);
    const double let = s.view->y;
    s.h.runFor(500);
    EXPECT_EQ(s.view->y, let) << "the drag still moves it, but nothing coasts";

    ScrollStage removed;
    removed.view->addScrollBar();
    // This handle keeps the bar object alive after the view has let go of it, so that isRemoved
    // can still be asked.
    auto second = removed.view->scrollBar();
    removed.view->removeSelf();
    EXPECT_TRUE(second->isRemoved());
    // Lets frames pass after the removal, to show that nothing still running needs the removed
    // view.
    removed.h.runFor(100);
    EXPECT_FALSE(removed.view->isTracking());
}

}  // namespace
}  // namespace nz::controls_test
