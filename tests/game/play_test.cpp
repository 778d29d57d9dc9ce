// Stories of play through the headless harness on the virtual clock: a pick,
// the clock and its first second, the hint lines, turning the object, the cap
// on lines.
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "game_support.h"
#include "platform/display/display_object.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "shapes/shape_ids.h"
#include "zindles/zindle_registry.h"

namespace nz::game::testing {
namespace {

using platform::display::Point;
using platform::display::TouchPhase;

// The physics world keeps the object's turn in single precision, so a turn set
// by the game reads back a few millionths of a degree off.
bool near(Point a, double x, double y) { return std::abs(a.x - x) < 1e-3 && std::abs(a.y - y) < 1e-3; }

// The 1-based edge k of the outline whose ends the line has, or 0.
int edgeOf(const HintLine& line, const std::vector<Point>& outline) {
    const std::size_t n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Point a = outline[k == 0 ? n - 1 : k - 1], b = outline[k];
        if (near(a, line.x1, line.y1) && near(b, line.x2, line.y2)) return static_cast<int>(k + 1);
    }
    return 0;
}

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

int nearestEdge(Point p, const std::vector<Point>& outline) {
    int best = 0;
    double bestDistance = 1e18;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const double d = segmentDistance(p, outline[k == 0 ? outline.size() - 1 : k - 1], outline[k]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(k + 1);
        }
    }
    return best;
}

// Every line lies on an edge of the object's outline as it is turned now, and
// the line object on screen runs between the same two points.
void expectLinesOnOutline(TestGame& g) {
    const auto outline = turnedOutline(g);
    ASSERT_FALSE(outline.empty());
    for (const auto& line : g.level().hintLines().lines()) {
        EXPECT_EQ(edgeOf(line, outline), line.index) << "line " << line.index << " is off the outline";
        EXPECT_DOUBLE_EQ(line.line->x, line.x1);
        EXPECT_DOUBLE_EQ(line.line->y, line.y1);
        ASSERT_EQ(line.line->points().size(), 2u);
        EXPECT_NEAR(line.line->points()[1].x, line.x2 - line.x1, 1e-9);
        EXPECT_NEAR(line.line->points()[1].y, line.y2 - line.y1, 1e-9);
        EXPECT_EQ(line.line->parent(), g.level().playerGroup().get());
        EXPECT_EQ(line.line->strokeWidth, 3);
    }
}

// A touch on the circle of radius 50 about the object's centre, at a heading
// in degrees clockwise from straight up (half degrees keep the whole-degree
// rounding away from its edges).
Point onCircle(double heading) {
    const double r = heading * std::numbers::pi / 180;
    return {160 + 50 * std::sin(r), 240 - 50 * std::cos(r)};
}

void turn(TestGame& g, int degrees) {
    Point p = onCircle(90.5);
    g.harness.touch(TouchPhase::Began, p.x, p.y);
    for (int d = 1; d <= degrees; ++d) {
        p = onCircle(90.5 + d);
        g.harness.touch(TouchPhase::Moved, p.x, p.y);
    }
    g.harness.touch(TouchPhase::Ended, p.x, p.y);
}

TEST(Play, PickStartsTheClockAndRopeStrikesDrawHintLinesOnTheTurnedOutline) {
    TestGame g;
    g.open("level2");
    auto& level = g.level();
    EXPECT_EQ(level.clock().startTime(), 0);
    EXPECT_FALSE(level.hiddenObject().rotate()->isVisible);
    EXPECT_FALSE(level.hiddenObject().target()->isVisible);
    EXPECT_FALSE(level.scoreText()->isVisible);
    EXPECT_FALSE(level.pauseButton()->isVisible);
    EXPECT_FALSE(level.toolbar().tab()->isVisible);

    g.pick(0);
    const std::int64_t picked = g.runtime().time().wallClock();
    EXPECT_EQ(level.zindle(), zindles::ROPE);
    EXPECT_EQ(level.clock().startTime(), picked);
    EXPECT_TRUE(level.hintLines().showing());
    EXPECT_TRUE(g.sawEvent("level2.zindle.rope"));
    EXPECT_TRUE(level.hiddenObject().rotate()->isVisible);
    EXPECT_TRUE(level.toolbar().tab()->isVisible);

    g.harness.runFor(10000);
    EXPECT_TRUE(level.scoreText()->isVisible);
    const auto elapsed = g.runtime().time().wallClock() - picked;
    EXPECT_EQ(level.gameScore(), static_cast<double>(elapsed));
    EXPECT_EQ(level.scoreText()->text(), level.formatScore(static_cast<double>(elapsed)));
    EXPECT_EQ(level.scoreText()->text(), "00:10");
    ASSERT_FALSE(level.hintLines().lines().empty()) << "ten seconds of ropes drew no hint line";
    expectLinesOnOutline(g);
    EXPECT_GE(g.playsOf("tear_ogg.ogg"), 1);
}

// Before its first tick the clock shows what it holds (00:00, or a carried
// penalty), never the hint penalty charged while it stood hidden; paused or
// left by the window in that first second, it shows so for the whole pause.
TEST(Play, TheClockNeverShowsATimeThatIsNotOnIt) {
    enum class Pause { None, Button, Suspend };
    struct Case {
        const char* what;
        const char* penalty;
        Pause pause;
        std::set<std::string> shown;  // over the two seconds after the pick
    };
    for (const Case& c : {Case{"a first attempt", "0", Pause::None, {"00:00", "00:01", "00:02"}},
                          Case{"after a loss", "300", Pause::None, {"05:00", "05:01", "05:02"}},
                          Case{"paused at once", "0", Pause::Button, {"00:00"}},
                          Case{"suspended at once", "0", Pause::Suspend, {"00:00"}}}) {
        SCOPED_TRACE(c.what);
        TestGame g;
        g.writeFile("level2.timepenalty.dat", c.penalty);
        g.open("level2");
        auto& level = g.level();
        g.harness.runFor(600);
        // Early in a wall-clock second: the first tick is most of a second away.
        while (std::fmod(g.runtime().time().now(), 1000.0) > 100) g.harness.step(1);
        g.harness.tap(TestGame::toolPoint(0).x, TestGame::toolPoint(0).y);
        EXPECT_EQ(level.scoreText()->text(), *c.shown.begin()) << "from the pick on";
        if (c.pause == Pause::Button) g.tapOn(*level.pauseButton());  // on its way up with the bar
        if (c.pause == Pause::Suspend) {
            g.runtime().system().queueEvent(platform::system::SystemEventType::Suspend);
            g.harness.step(1);
        }
        EXPECT_EQ(level.shadeRect() != nullptr, c.pause != Pause::None);
        std::set<std::string> shown;
        for (int frame = 0; frame < 120; ++frame) {
            g.harness.step(1);
            if (level.scoreText()->isVisible) shown.insert(level.scoreText()->text());
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(Play, EachFirstStrikeMarksTheNearestEdgeAndDraggingTurnsObjectAndLinesWithAClickPastFiveDegrees) {
    TestGame g;
    g.game->levels().getLevel("2")->zindles[0] = kFakeDrop;
    g.drops = {150};
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(3000);
    ASSERT_FALSE(g.strikes.empty());
    ASSERT_EQ(level.hintLines().lines().size(), 1u) << "one line per rest position of the object";
    EXPECT_EQ(level.hintLines().lines()[0].index, nearestEdge(g.strikes.front(), turnedOutline(g)));
    expectLinesOnOutline(g);

    const std::string click = g.foundation->settings().CLICK_SOUND;
    struct Case {
        int degrees;
        int clicks;
    };
    for (const Case c : {Case{5, 0}, Case{6, 1}, Case{30, 5}}) {
        SCOPED_TRACE(c.degrees);
        const double before = level.hiddenObject().target()->rotation;
        const int clicksBefore = g.playsOf(click);
        turn(g, c.degrees);
        EXPECT_NEAR(level.hiddenObject().target()->rotation, before + c.degrees, 1e-4);
        EXPECT_NEAR(level.hiddenObject().rotate()->rotation, level.hiddenObject().target()->rotation, 1e-4);
        EXPECT_EQ(g.playsOf(click) - clicksBefore, c.clicks);
        EXPECT_FALSE(level.hiddenObject().rotating());
        expectLinesOnOutline(g);
    }
}

TEST(Play, ATouchThatBeginsOutsideTheControlTurnsNothingAndStrikesDuringADragDrawNothing) {
    TestGame g;
    g.game->levels().getLevel("2")->zindles[0] = kFakeDrop;
    g.drops = {};
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(600);
    const double before = level.hiddenObject().target()->rotation;
    g.harness.drag(300, 240, 200, 200, 300);  // begins outside the box, moves over it
    EXPECT_NEAR(level.hiddenObject().target()->rotation, before, 1e-4);
    EXPECT_DOUBLE_EQ(level.hiddenObject().target()->rotation, before);

    // A second finger holds a drag while a ball lands: no line is drawn.
    Point p = onCircle(90.5);
    auto second = [&](TouchPhase phase) {
        g.runtime().input().queueTouch(phase, p.x, p.y, 1);
        g.harness.step(1);
    };
    second(TouchPhase::Began);
    g.drops = {160};
    g.reopenToolbarAndPick(0);
    g.harness.runFor(3000);
    EXPECT_TRUE(level.hiddenObject().rotating());
    ASSERT_FALSE(g.strikes.empty());
    EXPECT_TRUE(level.hintLines().lines().empty());
    second(TouchPhase::Ended);
    EXPECT_FALSE(level.hiddenObject().rotating());
}

TEST(Play, AFingerLiftedWhileTheLevelIsPausedEndsTheDrag) {
    TestGame g;
    auto& level = g.openAndPick("level2", 0);
    g.harness.runFor(600);
    const Point p = onCircle(90.5);
    g.harness.touch(TouchPhase::Began, p.x, p.y);
    ASSERT_TRUE(level.hiddenObject().rotating());
    g.runtime().system().queueEvent(platform::system::SystemEventType::Suspend);  // the window loses focus
    g.harness.step(1);
    ASSERT_FALSE(level.gameIsActive());
    g.harness.touch(TouchPhase::Ended, p.x, p.y);
    g.tapOn(*level.pauseButton());  // play on
    ASSERT_TRUE(level.gameIsActive());

    EXPECT_FALSE(level.hiddenObject().rotating());
    const double before = level.hiddenObject().target()->rotation;
    g.harness.drag(40, 300, 60, 340, 200);  // a later drag beside the control
    EXPECT_DOUBLE_EQ(level.hiddenObject().target()->rotation, before) << "a touch after the pause turns nothing";
}

TEST(Play, TheCapOnLinesAlwaysRemovesTheOldestLine) {
    TestGame g;
    auto* record = g.game->levels().getLevel("40");
    record->zindles[0] = kFakeDrop;
    record->shapes = {shapes::CIRCLE, shapes::TREE, shapes::ZAP};
    record->correctShape = shapes::CIRCLE;  // 41 edges: at level 40 the cap is 2 lines
    g.open("level40");
    auto& level = g.level();
    std::vector<int> expected;
    std::size_t struck = 0;
    bool reordered = false;
    for (double x : {112.0, 135.0, 160.0, 185.0, 208.0, 124.0}) {
        g.drops = {x};
        if (level.zindle().empty()) {
            g.pick(0);
        } else {
            g.reopenToolbarAndPick(0);
        }
        g.harness.runFor(2500);
        ASSERT_GT(g.strikes.size(), struck) << "the ball from x " << x << " missed";
        const int edge = nearestEdge(g.strikes[struck], turnedOutline(g));
        struck = g.strikes.size();
        if (std::find(expected.begin(), expected.end(), edge) == expected.end()) {
            if (expected.size() + 1 > 2) expected.erase(expected.begin());
            expected.push_back(edge);
        }
        std::vector<int> shown;
        for (const auto& l : level.hintLines().lines()) shown.push_back(l.index);
        EXPECT_EQ(shown, expected) << "after the drop from x " << x;
        reordered = reordered || shown != expected;
        expectLinesOnOutline(g);
    }
    EXPECT_FALSE(reordered);
}

}  // namespace
}  // namespace nz::game::testing
