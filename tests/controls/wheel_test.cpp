// The selection wheel through real touch delivery on the virtual clock: its
// slices, its opening and closing, its labels and icons, presses and releases,
// collapse, label rebuilds and removal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/retina_text.h"
#include "controls/wheel.h"
#include "controls_support.h"
#include "platform/input/input.h"
#include "screens/main_menu.h"

namespace nz::controls_test {
namespace {

using controls::getSlice;
using controls::newWheel;
using controls::Wheel;
using controls::WheelEvent;
using controls::WheelOptions;
using controls::wheelAngle;

// Passed to the wheel as its x and y, and the origin for the points the tests touch.
constexpr display::Point kCentre{160, 220};

// Entry i belongs to ring slice i + 10, counting from 1, so "3" is slice 11 and the empty entry is
// slice 20.
const std::vector<std::string> kPage1 = {"3", "4", "5", "Next", "6", "7", "8", "9", "10", "", "1", "2"};
// -1 means no icon, 0 the padlock and 1 the star. A slot with 0 refuses a press and reports it as
// invalid. A slot with -1 can be pressed if it has a value, such as "Next"; with an empty value it
// is refused without a report.
const std::vector<int> kStates1 = {-1, 1, 0, -1, 0, 0, 0, 0, 0, -1, -1, 0};
const std::vector<std::string> kPage2 = {"13", "14", "15", "Next", "16", "17", "18", "19", "20", "Prev", "11", "12"};

// The middle of ring slice s (11..22), or of the centre.
display::Point ring(int slice) { return around(kCentre, 90 + 30.0 * (slice - 11), 100); }

// The main menu's wheel, recording what it reports.
struct WheelStage : ControlStage {
    std::vector<std::string> events;
    std::vector<std::string> invalid;
    // False by default, which leaves the wheel open after a release and lets the began phase go on
    // beneath. As a function it can answer by phase and slice.
    std::function<bool(const WheelEvent&)> answer = [](const WheelEvent&) { return false; };
    std::shared_ptr<Wheel> wheel;

    static std::string describe(const WheelEvent& e) {
        // Phase, slice number, then value or "-": "press 11 3" for a level, "release 0 -" for the
        // centre, "release -1 -" for a lift off every slice.
        return std::string(controls::toString(e.phase)) + " " + std::to_string(e.selected) + " " +
               e.value.value_or("-");
    }
    // The main menu's wheel, on page one, recording what it reports.
    WheelOptions options() {
        // Starts from the menu's own look, then replaces the place, the lists and the handlers. It
        // is separate from the constructor so that a test can build a second wheel that reports
        // into the same lists.
        WheelOptions o = screens::levelWheelLook(settings);
        o.x = kCentre.x;
        o.y = kCentre.y;
        o.text = "";
        o.outerValues = kPage1;
        o.outerIcons = kStates1;
        o.open = true;
        o.onEvent = [this](const WheelEvent& e) {
            events.push_back(describe(e));
            return answer(e);
        };
        o.onInvalid = [this](const WheelEvent& e) {
            // Kept apart from events, so a refused press cannot be mistaken for an accepted one.
            invalid.push_back(describe(e));
            return false;
        };
        o.id = "solutionsWheel";
        return o;
    }
    explicit WheelStage(std::function<void(WheelOptions&)> tweak = {}, bool openFully = true) {
        auto o = options();
        // Runs after the defaults are filled in, so a test can replace any of them, even the
        // handlers.
        if (tweak) tweak(o);
        wheel = newWheel(runtime(), settings, o);
        // Covers the half second before the ring opens and the half second it takes to open, with
        // 100 ms to spare.
        if (openFully) h.runFor(1100);
    }
    // The ring group holds the input focus from an accepted press until the touch ends.
    bool captured() { return runtime().input().focus() == wheel->outsideGroup(); }
};

// Angles run clockwise from 9 o'clock, which counts as 360 and not 0. They are rounded up to whole
// degrees before a slice is picked, so slice 11, which starts at 75, covers 76 to 105. Below
// distance 75 the four quarters are picked, from 75 up to but not including 120 the ring, and
// beyond that -1 with start 0.
TEST(WheelGeometry, AnglesRoundUpFromNineOClockAndPickTheirSlice) {
    struct Case {
        double angle, distance;
        int selected, start;
    };
    const Case cases[] = {
        {90, 100, 11, 75},     // 12 o'clock
        {105, 100, 11, 75},    // exactly on the edge stays in 11
        {105.2, 100, 12, 105}, // rounds up to 106
        {180, 100, 14, 165},   // 3 o'clock
        {270, 100, 17, 255},   // 6 o'clock
        {360, 100, 20, 345},   // 9 o'clock
        {15, 100, 20, 345},   {15.5, 100, 21, 15}, {45, 100, 21, 15},  {45.5, 100, 22, 45},
        {75, 100, 22, 45},    {75.5, 100, 11, 75}, {345, 100, 19, 315}, {345.5, 100, 20, 345},
        {360, 50, 4, 315},    {45, 50, 4, 315},    {46, 50, 1, 45},     {135, 50, 1, 45},
        {136, 50, 2, 135},    {225, 50, 2, 135},   {226, 50, 3, 225},   {315, 50, 3, 225},
        {316, 50, 4, 315},
        {90, 74.9, 1, 45},    {90, 75, 11, 75},    {90, 119.9, 11, 75}, {90, 120, -1, 0},  {200, 300, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.angle) + " at " + std::to_string(c.distance));
        // The angle is turned into a point and back, so each row also checks wheelAngle and not
        // only the choice of slice.
        auto p = around({0, 0}, c.angle, c.distance);
        auto slice = getSlice(std::hypot(p.x, p.y), wheelAngle(p.x, p.y));
        EXPECT_EQ(slice.selected, c.selected);
        EXPECT_EQ(slice.startAngle, c.start);
    }
    EXPECT_EQ(wheelAngle(-100, 0), 360);
    // Screen y grows downwards, so a negative y is above the centre, at 12 o'clock.
    EXPECT_EQ(wheelAngle(0, -100), 90);
    EXPECT_EQ(wheelAngle(100, 0), 180);
    EXPECT_EQ(wheelAngle(0, 100), 270);
}

TEST(Wheel, OpensHalfASecondAfterItIsMadeWithAZoomAndAClockwiseTurn) {
    // Not run forward, so the checks below see the wheel before anything has moved.
    WheelStage s({}, false);
    auto& outside = *s.wheel->outsideGroup();
    auto& inside = *s.wheel->insideGroup();
    EXPECT_FALSE(outside.isVisible);
    EXPECT_EQ(outside.xScale, 0.5);
    EXPECT_EQ(outside.rotation, -45);
    EXPECT_TRUE(inside.isVisible);
    EXPECT_EQ(inside.xScale, 0.1);
    EXPECT_EQ(s.wheel->commitButton()->xScale, 1) << "open: the commit button starts at full size";
    // The ring and inner groups lie above the scene, outside the returned group.
    EXPECT_EQ(s.wheel->numChildren(), 0u);
    const auto& top = s.screen().stage().children();
    // Needed before the index below: size() is unsigned, and size() - 2 would wrap round on a
    // shorter list.
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[top.size() - 2], s.wheel->outsideGroup());
    EXPECT_EQ(top.back(), s.wheel->insideGroup());

    // The two runs straddle the half-second mark: at 480 ms the ring is still hidden, at 520 ms it
    // shows and has just begun to turn, while the inner group has already reached full size.
    s.h.runFor(480);
    EXPECT_FALSE(outside.isVisible);
    s.h.runFor(40);
    EXPECT_DOUBLE_EQ(inside.xScale, 1);
    EXPECT_DOUBLE_EQ(inside.alpha, 1);
    EXPECT_TRUE(outside.isVisible);
    EXPECT_LT(outside.rotation, 0);
    // Now at 1020 ms, past the end of the ring's own half second. It rests at 0.88, not at 1.
    s.h.runFor(500);
    EXPECT_DOUBLE_EQ(outside.xScale, 0.88);
    EXPECT_DOUBLE_EQ(outside.rotation, 0);
    EXPECT_DOUBLE_EQ(outside.alpha, 1);
    // The wheel centre stays put while it zooms.
    auto c = outside.localToContent(kCentre);
    // The parts are placed by screen coordinates inside the group, so a plain scale of 0.88 about
    // its origin would move the centre from (160, 220) to (140.8, 193.6). The group has to shift
    // to make up for that.
    EXPECT_NEAR(c.x, kCentre.x, 1e-9);
    EXPECT_NEAR(c.y, kCentre.y, 1e-9);
    // Nothing raises the inner disc.
    EXPECT_EQ(s.wheel->innerDisc()->alpha, 0);
}

TEST(Wheel, LabelsAndIconsSitOnTheirSlots) {
    WheelStage s;
    const auto& labels = s.wheel->labels();
    ASSERT_EQ(labels.size(), 12u);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const auto& label = *labels[static_cast<std::size_t>(i - 1)];
        const double radius = 320.0 / 2 - 65.0 / 2 - 20;  // 107.5
        // Slot 1 is at 12 o'clock, (160, 112.5), and each further slot is 30 degrees clockwise.
        // Its icon would be 10 to the left and 15 up, at (150, 97.5).
        auto slot = around(kCentre, 90 + 30.0 * (i - 1), radius);
        EXPECT_NEAR(label.x, slot.x, 1e-9);
        EXPECT_NEAR(label.y, slot.y, 1e-9);
        EXPECT_EQ(label.text(), kPage1[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(label.font(), s.settings.BODY_FONT);
        EXPECT_EQ(label.fill, display::Color::rgb255(243, 112, 33, 255));
        const std::string& v = kPage1[static_cast<std::size_t>(i - 1)];
        const bool number = !v.empty() && v != "Next";
        // Only the product of font size and scale is checked, as that is the size seen. Numbers
        // come out at 40, "Next" and the empty label at 25.
        EXPECT_EQ(label.size() * label.yScale, number ? 40 : 25);

        const auto& icon = s.wheel->icons()[static_cast<std::size_t>(i - 1)];
        const int state = kStates1[static_cast<std::size_t>(i - 1)];
        if (state == -1) {
            // A slot without an icon keeps an empty entry, so icons and labels share one index.
            // Code that walks the icons has to test each pointer.
            EXPECT_FALSE(icon);
            continue;
        }
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->path(), state == 0 ? "images/ui/padlock.png" : "images/ui/star.png");
        EXPECT_EQ(icon->width(), 10);
        EXPECT_NEAR(icon->x, slot.x - 10, 1e-9);
        EXPECT_NEAR(icon->y, slot.y - 15, 1e-9);
    }
    // Slot i lies in ring slice i + 10; the values and states follow it.
    EXPECT_EQ(s.wheel->valueOf(11), "3");
    EXPECT_EQ(s.wheel->valueOf(22), "2");
    EXPECT_EQ(s.wheel->stateOf(12), 1);
    // The ring from the bottom: picture, labels, icons, highlight.
    const auto& parts = s.wheel->outsideGroup()->children();
    EXPECT_EQ(parts.front(), s.wheel->ringPicture());
    EXPECT_EQ(parts[1], labels.front());
    EXPECT_EQ(parts.back(), s.wheel->outerHighlight());
}

TEST(Wheel, ShortListsAreReadAroundTheRing) {
    WheelStage s([](WheelOptions& o) {
        o.outerValues = std::vector<std::string>{"A", "B", "C"};
        o.outerIcons = {1, 0};
    });
    // No labels are made for the repeats, although all twelve slices still find a value.
    EXPECT_EQ(s.wheel->labels().size(), 3u);
    EXPECT_EQ(s.wheel->valueOf(11), "A");  // entry (11 + 1) mod 3 + 1
    EXPECT_EQ(s.wheel->valueOf(12), "B");
    EXPECT_EQ(s.wheel->valueOf(14), "A");
    // Values and states wrap by their own lengths. With two states slice 11 gives (11 + 1) mod 2 +
    // 1 = 1, the first entry, and slice 12 gives the second.
    EXPECT_EQ(s.wheel->stateOf(11), 1);
    EXPECT_EQ(s.wheel->stateOf(12), 0);
    EXPECT_EQ(s.wheel->stateOf(13), 1);
}

// An accepted press captures the touch, so of its phases only "began" can show up beneath. A
// refused press captures nothing, and both phases go on. The release is judged by the slice under
// the finger at the end: a locked or empty slot, a lift outside the box and a cancelled touch all
// report no release.
TEST(Wheel, ReportsTheSliceUnderTheFingerForEachWayATouchCanGo) {
    struct Step {
        TouchPhase phase;
        display::Point at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> events, invalid, below;  // a press answered false goes on beneath too
    };
    // The centre counts as slice 0 out to the edge of the commit button, whose radius is 70 at
    // full size (7 at a scale of 0.1). At 72 the touch is just past it and still short of the
    // ring, so it falls in quarter 1.
    const display::Point band = around(kCentre, 90, 72);  // past the commit button, inside 75
    const std::vector<Case> cases = {
        {"tap an open level", {{TouchPhase::Began, ring(11)}, {TouchPhase::Ended, ring(11)}},
         {"press 11 3", "release 11 3"}, {}, {"began"}},
        {"tap a solved level", {{TouchPhase::Began, ring(12)}, {TouchPhase::Ended, ring(12)}},
         {"press 12 4", "release 12 4"}, {}, {"began"}},
        {"tap the centre", {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, {kCentre.x + 60, kCentre.y}}},
         {"press 0 -", "release 0 -"}, {}, {"began"}},
        {"press a locked slot", {{TouchPhase::Began, ring(16)}, {TouchPhase::Ended, ring(16)}},
         {}, {"press 16 7"}, {"began", "ended"}},
        {"press the empty slot", {{TouchPhase::Began, ring(20)}, {TouchPhase::Ended, ring(20)}},
         {}, {}, {"began", "ended"}},
        {"touch 120 from the centre", {{TouchPhase::Began, around(kCentre, 90, 120)}, {TouchPhase::Ended, around(kCentre, 90, 120)}},
         {}, {}, {"began", "ended"}},
        {"a quarter while the ring shows", {{TouchPhase::Began, band}, {TouchPhase::Ended, band}},
         {}, {}, {"began", "ended"}},
        {"slide to another open slot",
         {{TouchPhase::Began, ring(11)}, {TouchPhase::Moved, ring(13)}, {TouchPhase::Moved, ring(14)},
          {TouchPhase::Ended, ring(14)}},
         {"press 11 3", "release 14 Next"}, {}, {"began"}},
        {"slide to a locked slot", {{TouchPhase::Began, ring(11)}, {TouchPhase::Moved, ring(13)}, {TouchPhase::Ended, ring(13)}},
         {"press 11 3"}, {}, {"began"}},
        {"slide to the empty slot", {{TouchPhase::Began, ring(11)}, {TouchPhase::Ended, ring(20)}},
         {"press 11 3"}, {}, {"began"}},
        {"slide off the wheel inside its box", {{TouchPhase::Began, ring(11)}, {TouchPhase::Ended, around(kCentre, 90, 150)}},
         {"press 11 3", "release -1 -"}, {}, {"began"}},
        // The box holds the turned highlight too, so it reaches past the screen's corners.
        {"lift outside the box", {{TouchPhase::Began, ring(11)}, {TouchPhase::Moved, {-100, -100}}, {TouchPhase::Ended, {-100, -100}}},
         {"press 11 3"}, {}, {"began"}},
        {"cancelled", {{TouchPhase::Began, ring(11)}, {TouchPhase::Cancelled, ring(11)}}, {"press 11 3"}, {}, {"began"}},
        {"slide from the centre into the band", {{TouchPhase::Began, kCentre}, {TouchPhase::Ended, band}},
         {"press 0 -", "release 1 -"}, {}, {"began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new wheel for every case, so no capture, highlight or log carries over.
        WheelStage s;
        for (const auto& step : c.steps) s.touch(step.phase, step.at);
        EXPECT_EQ(s.events, c.events);
        EXPECT_EQ(s.invalid, c.invalid);
        EXPECT_EQ(s.below, c.below);
        EXPECT_FALSE(s.captured()) << "the capture ends with the touch";
        EXPECT_FALSE(s.wheel->outerHighlight()->isVisible);
        EXPECT_FALSE(s.wheel->quarterHighlight()->isVisible);
    }
}

TEST(Wheel, TheHighlightAimsAtThePressedSliceAndDoesNotFollowTheFinger) {
    WheelStage s;
    auto& over = *s.wheel->outerHighlight();
    s.touch(TouchPhase::Began, ring(12));
    EXPECT_TRUE(s.captured());
    EXPECT_TRUE(over.isVisible);
    // The highlight is turned to the slice's start angle less 60. Slice 12 starts at 105, which
    // gives 45.
    EXPECT_EQ(over.rotation, 105 - 60);
    s.touch(TouchPhase::Moved, ring(14));
    EXPECT_TRUE(over.isVisible);
    // Following the finger to slice 14 would give 165 - 60 = 105.
    EXPECT_EQ(over.rotation, 45);
    s.touch(TouchPhase::Moved, {5, 5});  // off the wheel: nothing changes
    EXPECT_TRUE(over.isVisible);
    EXPECT_TRUE(s.captured());
    s.touch(TouchPhase::Moved, {kCentre.x, kCentre.y + 40});  // the inner area shows the quarter highlight
    EXPECT_TRUE(s.wheel->quarterHighlight()->isVisible);
    s.touch(TouchPhase::Ended, ring(14));
    EXPECT_FALSE(over.isVisible);
    // The press names slice 12 and the release slice 14: the highlight keeps to the first, the
    // report takes the last.
    EXPECT_EQ(s.events, (std::vector<std::string>{"press 12 4", "release 14 Next"}));

    WheelStage kept([](WheelOptions& o) { o.toggle = true; });
    kept.touch(TouchPhase::Began, ring(21));
    kept.touch(TouchPhase::Ended, ring(21));
    EXPECT_TRUE(kept.wheel->outerHighlight()->isVisible) << "toggle keeps the highlight on";
    // Slice 21 starts at 15, so the turn is negative here.
    EXPECT_EQ(kept.wheel->outerHighlight()->rotation, 15 - 60);
}

TEST(Wheel, ATrueAnswerToAReleaseCollapsesItForGood) {
    WheelStage s;
    // True for a release only; the press before it is answered false.
    s.answer = [](const WheelEvent& e) { return e.phase == WheelEvent::Phase::Release; };
    // The stage leaves the centre text empty, so it is filled here to give the collapse something
    // to hide.
    s.wheel->setText("Go");
    s.touch(TouchPhase::Began, ring(11));
    s.touch(TouchPhase::Ended, ring(11));
    EXPECT_FALSE(s.wheel->ringPicture()->isVisible);
    EXPECT_FALSE(s.wheel->centreText()->isVisible);
    EXPECT_FALSE(s.wheel->centreText()->labelShadow()->isVisible);
    for (const auto& label : s.wheel->labels()) EXPECT_FALSE(label->isVisible);
    for (const auto& icon : s.wheel->icons()) {
        EXPECT_TRUE(!icon || !icon->isVisible);
    }
    // The ring parts go at once, but the commit button shrinks and fades first. It is hidden only
    // when that has finished, within the 120 ms that follow.
    EXPECT_TRUE(s.wheel->commitButton()->isVisible);
    s.h.runFor(120);
    const auto& commit = *s.wheel->commitButton();
    EXPECT_FALSE(commit.isVisible);
    EXPECT_EQ(commit.alpha, 0);
    EXPECT_EQ(commit.xScale, 0.5);
    // Nothing of the ring is left to touch.
    s.events.clear();
    s.h.tap(ring(11).x, ring(11).y);
    s.h.tap(kCentre.x, kCentre.y);
    EXPECT_TRUE(s.events.empty());
    // The first press was answered false, so it went on beneath as well.
    EXPECT_EQ(s.below, (std::vector<std::string>{"began", "began", "ended", "began", "ended"}));
}

TEST(Wheel, WithToggleOnAFalseAnswerAtTheCentreBringsTheRingPictureBack) {
    WheelStage s([](WheelOptions& o) { o.toggle = true; });
    // Only the release on slice 11 collapses the wheel. The later tap on the centre gets false for
    // both phases, and that brings the picture back.
    s.answer = [](const WheelEvent& e) { return e.phase == WheelEvent::Phase::Release && e.selected == 11; };
    s.h.tap(ring(11).x, ring(11).y);
    s.h.runFor(120);
    // The rest means nothing unless the collapse has really happened.
    ASSERT_FALSE(s.wheel->ringPicture()->isVisible);
    // The highlight that stayed on still takes the touch.
    s.h.tap(kCentre.x, kCentre.y);
    EXPECT_EQ(s.events.back(), "release 0 -");
    EXPECT_TRUE(s.wheel->ringPicture()->isVisible);
    EXPECT_TRUE(s.wheel->commitButton()->isVisible);
    s.h.runFor(520);
    EXPECT_DOUBLE_EQ(s.wheel->ringPicture()->xScale, 0.88);
    EXPECT_DOUBLE_EQ(s.wheel->commitButton()->xScale, 1);
    EXPECT_DOUBLE_EQ(s.wheel->commitButton()->alpha, 1);
    EXPECT_TRUE(s.wheel->centreText()->isVisible);
    EXPECT_FALSE(s.wheel->labels().front()->isVisible) << "labels and icons stay hidden";
}

// New values run through three stages: the ring closes for half a second, the labels are rebuilt
// while it is closed, then it opens for another half second. Until the rebuild valueOf still
// answers from the old list, so a touch agrees with the labels on show.
TEST(Wheel, NewValuesCloseTheRingRebuildTheLabelsAndOpenItAgain) {
    WheelStage s;
    auto& outside = *s.wheel->outsideGroup();
    auto firstLabel = s.wheel->labels().front();
    s.wheel->setOuterValues(kPage2);
    s.wheel->setOuterIcons({1, 1, 1, -1, 1, 1, 1, 1, 1, -1, 1, 1});
    s.h.step(1);
    // The icons change at once; the labels and the hit test wait for the ring.
    EXPECT_EQ(s.wheel->icons().front()->path(), "images/ui/star.png");
    EXPECT_EQ(s.wheel->labels().front(), firstLabel);
    EXPECT_EQ(s.wheel->valueOf(11), "3");
    s.h.runFor(470);
    // Near the end of the closing turn, which runs from 0 to 45 degrees while the scale falls from
    // 0.88 to 0.5.
    EXPECT_GT(outside.rotation, 40);
    EXPECT_LT(outside.xScale, 0.55);
    s.h.runFor(40);
    EXPECT_TRUE(firstLabel->isRemoved());
    EXPECT_EQ(s.wheel->labels().front()->text(), "13");
    EXPECT_EQ(s.wheel->valueOf(20), "Prev");
    s.h.runFor(520);
    EXPECT_TRUE(outside.isVisible);
    EXPECT_DOUBLE_EQ(outside.rotation, 0);
    EXPECT_DOUBLE_EQ(outside.xScale, 0.88);
    // 24 in all. Ten icons, because two of the twelve states are -1. The new labels are added last
    // and so lie above the highlight, unlike in a fresh wheel.
    EXPECT_EQ(outside.numChildren(), 1u + 10 + 1 + 12);  // picture, icons, highlight, then the new labels
}

// Each call starts its own half-second wait, but the list is stored at once and read when the wait
// ends. The rebuilds come at 500 and 700 ms, and both use kPage1.
TEST(Wheel, TwoNewListsWithinHalfASecondBothRebuildWithTheLastOne) {
    WheelStage s;
    s.wheel->setOuterValues(kPage2);
    s.h.runFor(200);
    s.wheel->setOuterValues(kPage1);
    s.h.runFor(320);  // the first rebuild has run
    ASSERT_EQ(s.wheel->labels().size(), 12u);
    auto early = s.wheel->labels().front();
    EXPECT_EQ(early->text(), "3");
    EXPECT_EQ(s.wheel->valueOf(11), "3");
    s.h.runFor(200);  // and the second
    // The second rebuild replaces the labels of the first even though the texts are equal; the
    // count of 12 shows that no old ones were left in the list.
    EXPECT_TRUE(early->isRemoved());
    EXPECT_EQ(s.wheel->labels().front()->text(), "3");
    EXPECT_EQ(s.wheel->labels().size(), 12u);
    s.h.runFor(520);
    EXPECT_DOUBLE_EQ(s.wheel->outsideGroup()->xScale, 0.88);
}

TEST(Wheel, SetVisibleClosesAndReopensBothGroups) {
    WheelStage s;
    auto& outside = *s.wheel->outsideGroup();
    auto& inside = *s.wheel->insideGroup();
    s.wheel->setVisible(false);
    s.h.runFor(380);
    EXPECT_DOUBLE_EQ(inside.alpha, 1) << "the inner group waits 400 ms";
    s.h.runFor(340);
    EXPECT_FALSE(outside.isVisible);
    EXPECT_FALSE(inside.isVisible);
    // Closing carries on clockwise to 45, whereas the first opening began at -45.
    EXPECT_DOUBLE_EQ(outside.rotation, 45);
    EXPECT_DOUBLE_EQ(inside.xScale, 0.5);
    s.h.tap(ring(11).x, ring(11).y);
    EXPECT_TRUE(s.events.empty());

    s.wheel->setVisible(true);
    // One step is enough: a reopening does not wait the half second that a new wheel does.
    s.h.step(1);
    EXPECT_TRUE(outside.isVisible);
    EXPECT_TRUE(inside.isVisible);
    s.h.runFor(520);
    EXPECT_DOUBLE_EQ(outside.rotation, 0) << "it turns back from 45 degrees";
    EXPECT_DOUBLE_EQ(inside.alpha, 1);
}

TEST(Wheel, InnerCanPressClosesTheWheelFromTheCentre) {
    WheelStage s([](WheelOptions& o) { o.innerCanPress = true; });
    s.touch(TouchPhase::Began, kCentre);
    EXPECT_EQ(s.events, (std::vector<std::string>{"press 0 -"}));
    s.touch(TouchPhase::Ended, kCentre);
    // The same 720 ms that setVisible(false) needs: the 400 ms wait of the inner group and then
    // its fade.
    s.h.runFor(720);
    EXPECT_FALSE(s.wheel->outsideGroup()->isVisible);
    EXPECT_FALSE(s.wheel->insideGroup()->isVisible);
}

TEST(Wheel, PressAndReleaseHandlersGetTheTouchWithTheSlice) {
    // Declared before the stage, because the handlers inside the wheel hold a reference to it.
    std::vector<std::string> seen;
    WheelStage s([&seen](WheelOptions& o) {
        // Has to be cleared, since a wheel with onEvent never calls the other two.
        o.onEvent = nullptr;
        o.onPress = [&seen](const controls::WheelTouchEvent& e) {
            seen.push_back("press " + std::to_string(e.selected) + " " + e.value.value_or("-") + " " +
                           display::toString(e.phase));
            return true;
        };
        o.onRelease = [&seen](const controls::WheelTouchEvent& e) {
            seen.push_back("release " + std::to_string(e.selected) + " " + e.value.value_or("-") + " " +
                           display::toString(e.phase) + " " + std::to_string(static_cast<int>(e.x)));
            return false;
        };
    });
    s.touch(TouchPhase::Began, ring(14));
    s.touch(TouchPhase::Ended, ring(14));
    // The phase here is that of the touch, "began" or "ended". Slice 14 is at 3 o'clock, so x is
    // 160 + 100 = 260.
    EXPECT_EQ(seen, (std::vector<std::string>{"press 14 Next began", "release 14 Next ended 260"}));
    // The release was answered false, yet "ended" did not go on beneath: the wheel had captured
    // the touch.
    EXPECT_TRUE(s.below.empty()) << "a true answer keeps the touch from the controls beneath";

    // With onEvent given, the other two stay silent.
    std::vector<std::string> quiet;
    WheelStage both([&quiet](WheelOptions& o) {
        o.onPress = [&quiet](const controls::WheelTouchEvent&) {
            quiet.push_back("press");
            return false;
        };
    });
    both.h.tap(ring(11).x, ring(11).y);
    EXPECT_TRUE(quiet.empty());
    EXPECT_EQ(both.events.size(), 2u);
}

TEST(Wheel, AClosedCommitButtonLeavesOnlyASmallCentre) {
    WheelStage s([](WheelOptions& o) { o.open = false; });
    EXPECT_DOUBLE_EQ(s.wheel->commitButton()->xScale, 0.1);
    s.h.tap(kCentre.x, kCentre.y - 5);  // inside the 7-point centre
    s.h.tap(kCentre.x, kCentre.y - 20); // an inner quarter, refused while the ring shows
    EXPECT_EQ(s.events, (std::vector<std::string>{"press 0 -", "release 0 -"}));
    // The first "began" is from the accepted press at the centre, answered false. The other two
    // are the whole of the refused tap.
    EXPECT_EQ(s.below, (std::vector<std::string>{"began", "began", "ended"}));
}

TEST(Wheel, AnInactiveWheelLetsEveryTouchThrough) {
    WheelStage s;
    s.wheel->isActive = false;
    s.h.tap(ring(11).x, ring(11).y);
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(s.below, (std::vector<std::string>{"began", "ended"}));
}

// Both cases remove the wheel 200 ms into a half-second wait, once for the first opening and once
// for a rebuild, so a timer is pending each time.
TEST(Wheel, RemoveTakesItOffTheScreenAndItsPendingTimersDoNothing) {
    for (bool duringRebuild : {false, true}) {
        SCOPED_TRACE(duringRebuild ? "during a rebuild" : "before the first opening");
        WheelStage s({}, duringRebuild);
        if (duringRebuild) s.wheel->setOuterValues(kPage2);
        s.h.runFor(200);
        // A copy of the pointers, not a reference, so a rebuild after the removal would show up as
        // a difference.
        auto labels = s.wheel->labels();
        s.wheel->remove();
        EXPECT_TRUE(s.wheel->isRemoved());
        // The two groups hang on the stage and not on the wheel, so remove() has to take them off
        // itself.
        EXPECT_TRUE(s.wheel->outsideGroup()->isRemoved());
        EXPECT_TRUE(s.wheel->insideGroup()->isRemoved());
        EXPECT_FALSE(s.wheel->isOnStage());
        EXPECT_FALSE(s.wheel->outsideGroup()->isOnStage());
        EXPECT_FALSE(s.wheel->insideGroup()->isOnStage());
        s.h.runFor(1200);
        EXPECT_EQ(s.wheel->labels(), labels) << "no rebuild ran";
        // Long after both waits would have ended, no timer may be left running.
        EXPECT_EQ(s.runtime().time().activeTimers(), 0u);
        s.h.tap(ring(11).x, ring(11).y);
        EXPECT_TRUE(s.events.empty());
    }
}

TEST(Wheel, EachWheelKeepsItsOwnGroups) {
    WheelStage s;
    // Same place and same handlers as the first, so both write to s.events. One press and one
    // release therefore show that the removed wheel no longer answers.
    auto second = newWheel(s.runtime(), s.settings, s.options());
    s.h.runFor(1100);
    s.wheel->remove();
    EXPECT_FALSE(second->outsideGroup()->isRemoved());
    s.h.tap(ring(11).x, ring(11).y);
    EXPECT_EQ(s.events, (std::vector<std::string>{"press 11 3", "release 11 3"})) << "from the second wheel";
}

}  // namespace
}  // namespace nz::controls_test
