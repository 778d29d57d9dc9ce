// Touch delivery: hit order, consumption, visibility, focus capture, taps and
// objects removed while an event is being delivered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/headless/harness.h"
#include "platform/input/input.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using display::TouchPhase;

namespace {

// Sends touches, taps, scrolls and way-back presses into a headless scene and compares the order
// in which listeners hear them with the order expected. Listeners made by Log append "name:phase"
// to one shared list and return a fixed answer, which decides whether the event goes on to the
// next object. Objects stack in the order they are created, so in these tests a later rectangle at
// the same place is hit first.
struct Log {
    std::vector<std::string> seen;
    // The listener copies name and consume but points back at this Log, which must therefore stay
    // alive and in place while events are delivered.
    display::TouchListener touch(std::string name, bool consume) {
        return [this, name, consume](const display::TouchEvent& e) {
            seen.push_back(name + ":" + display::toString(e.phase));
            return consume;
        };
    }
};

}  // namespace

TEST(Input, TopmostFirstThenDownUntilConsumedThenScreenWide) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    Log log;
    auto group = d.newGroup();
    auto bottom = d.newRect(100, 100, 50, 50, group.get());
    auto top = d.newRect(100, 100, 50, 50, group.get());
    // Covers 295 to 305 both ways, so a touch at 100, 100 misses it and its listener must stay
    // silent, though it shares the group.
    auto elsewhere = d.newRect(300, 300, 10, 10, group.get());
    bottom->setTouchListener(log.touch("bottom", false));
    top->setTouchListener(log.touch("top", false));
    elsewhere->setTouchListener(log.touch("elsewhere", true));
    group->setTouchListener(log.touch("group", false));
    h.runtime().input().addTouchListener(log.touch("runtime", false));
    h.touch(TouchPhase::Began, 100, 100);
    // The group is heard after its children although it has no shape of its own, and the runtime's
    // listener comes last.
    EXPECT_EQ(log.seen, (std::vector<std::string>{"top:began", "bottom:began", "group:began", "runtime:began"}));

    log.seen.clear();
    // Setting a listener again replaces the old one. Now that bottom consumes the touch, neither
    // the group nor the runtime hears it.
    bottom->setTouchListener(log.touch("bottom", true));
    h.touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"top:ended", "bottom:ended"}));
}

TEST(Input, HiddenAndTransparentObjectsAreSkipped) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    Log log;
    auto hidden = d.newRect(50, 50, 20, 20);
    auto clear = d.newRect(50, 50, 20, 20);
    auto ghost = d.newRect(50, 50, 20, 20);
    hidden->isVisible = false;
    clear->alpha = 0;
    ghost->alpha = 0;
    // The one difference from clear: this flag lets an object be hit at alpha 0.
    ghost->isHitTestable = true;
    auto parent = d.newGroup();
    // The child is itself visible and opaque; its parent's hiding must be enough to keep touches
    // from it.
    parent->isVisible = false;
    auto child = d.newRect(50, 50, 20, 20, parent.get());
    hidden->setTouchListener(log.touch("hidden", false));
    clear->setTouchListener(log.touch("clear", false));
    ghost->setTouchListener(log.touch("ghost", false));
    child->setTouchListener(log.touch("child", false));
    h.touch(TouchPhase::Began, 50, 50);
    EXPECT_EQ(log.seen, std::vector<std::string>{"ghost:began"});
}

TEST(Input, FocusCapturesLaterPhasesWhereverTheFingerGoes) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto& input = h.runtime().input();
    Log log;
    auto knob = d.newCircle(50, 50, 10);
    auto other = d.newRect(200, 200, 100, 100);
    other->setTouchListener(log.touch("other", true));
    std::vector<double> xs;
    knob->setTouchListener([&](const display::TouchEvent& e) {
        log.seen.push_back(std::string("knob:") + display::toString(e.phase));
        xs.push_back(e.x - e.xStart);
        // Without the focus, moves past 150, 150 would land in other's square and be logged as
        // "other:moved".
        if (e.phase == TouchPhase::Began) input.setFocus(knob);
        // The focus is given back here, or the new touch at 200, 200 below would go to the knob
        // instead of other.
        if (e.phase == TouchPhase::Ended) input.setFocus(nullptr);
        return true;
    });
    h.drag(50, 50, 200, 200, 50);
    EXPECT_EQ(log.seen.front(), "knob:began");
    EXPECT_EQ(log.seen.back(), "knob:ended");
    EXPECT_EQ(std::count(log.seen.begin(), log.seen.end(), "other:moved"), 0);
    // The start stays that of the touch while the finger moves: 200 - 50 = 150.
    EXPECT_DOUBLE_EQ(xs.back(), 150);
    EXPECT_EQ(input.focus(), nullptr);
    h.touch(TouchPhase::Began, 200, 200);
    EXPECT_EQ(log.seen.back(), "other:began");
}

TEST(Input, TapOnlyWhenTheTouchStayedNearItsStart) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto button = d.newRect(100, 100, 80, 80);
    int taps = 0, screenTaps = 0;
    button->setTapListener([&](const display::TapEvent& e) {
        EXPECT_EQ(e.target, button);
        ++taps;
        return true;
    });
    // Counts and consumes in one expression, since the count is above 0 after the first increment.
    h.runtime().input().addTapListener([&](const display::TapEvent&) { return ++screenTaps > 0; });
    h.tap(100, 100);
    // Moves 4 across and 6 down, about 7.2 in all, and still counts as the second tap.
    h.drag(100, 100, 104, 106, 30);   // within the slop
    // Both ends lie within the button's 60 to 140, so it is the distance, about 85, that rules out
    // a tap, not leaving the button.
    h.drag(70, 70, 130, 130, 100);    // a swipe is no tap
    h.tap(10, 10);                    // nobody there: screen-wide
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(screenTaps, 1);
}

TEST(Input, ObjectsRemovedDuringDeliveryGetNothingMore) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    Log log;
    auto below = d.newRect(100, 100, 50, 50);
    auto self = d.newRect(100, 100, 50, 50);
    auto sibling = d.newRect(100, 100, 50, 50);  // topmost
    below->setTouchListener(log.touch("below", false));
    self->setTouchListener([&](const display::TouchEvent&) {
        log.seen.push_back("self");
        self->removeSelf();
        return false;
    });
    sibling->setTouchListener([&](const display::TouchEvent& e) {
        log.seen.push_back("sibling");
        // Removes below before this same touch gets down to it, so below never logs. self then
        // logs once and removes itself, which leaves sibling alone to hear the ended phase.
        if (e.phase == TouchPhase::Began) below->removeSelf();  // removes an object further down
        return false;
    });
    h.touch(TouchPhase::Began, 100, 100);
    h.touch(TouchPhase::Ended, 100, 100);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"sibling", "self", "sibling"}));
}

TEST(Input, AScrollGoesToTheTopmostScrollListenerUnderThePointerAndNowhereElse) {
    nzt::Harness h;
    auto& d = h.runtime().display();
    auto& input = h.runtime().input();
    Log log;
    std::vector<std::string> scrolled;
    auto scroller = [&](std::string name, bool take) {
        // name and take are copied because they are parameters of scroller and gone once it
        // returns; scrolled outlives the listeners' use and is shared by reference.
        return [&scrolled, name, take](const display::ScrollEvent& e) {
            scrolled.push_back(name + ":" + std::to_string(static_cast<int>(e.dy)));
            return take;
        };
    };
    auto view = d.newGroup();
    auto background = d.newRect(160, 240, 320, 480, view.get());
    auto link = d.newRect(160, 100, 100, 20, view.get());
    link->setTouchListener(log.touch("link", true));
    link->setTapListener([&](const display::TapEvent&) {
        log.seen.emplace_back("link:tap");
        return true;
    });
    auto inner = d.newRect(160, 300, 100, 100, view.get());
    view->setScrollListener(scroller("view", true));
    inner->setScrollListener(scroller("inner", false));
    input.addTouchListener(log.touch("runtime", false));
    auto outside = d.newRect(500, 500, 10, 10);
    outside->setScrollListener(scroller("outside", true));

    input.queueScroll(160, 100, 0, -40);  // over the link: the view beneath takes it
    // inner logs the scroll but returns false, so view hears it as well: two entries from one
    // scroll.
    input.queueScroll(160, 300, 0, 40);   // the inner object passes it down
    h.step(1);
    EXPECT_EQ(scrolled, (std::vector<std::string>{"view:-40", "inner:40", "view:40"}));
    EXPECT_TRUE(log.seen.empty()) << "a scroll is no touch and no tap";

    scrolled.clear();
    // The view has no area of its own and is reached through a shown child under the pointer. With
    // these two hidden, inner is left, spanning y 250 to 350, and a scroll at y 100 finds nothing.
    background->isVisible = false;
    link->isVisible = false;
    // Dispatched directly rather than queued, so the answer comes back without a step.
    EXPECT_FALSE(input.dispatchScroll(160, 100, 0, -40, 0)) << "nothing shown under the pointer";
    EXPECT_TRUE(scrolled.empty());
}

TEST(Input, TheWayBackPressesTheTopmostMarkedObjectAFingerCouldPress) {
    struct Case {
        const char* name;
        bool hidden, covered, coverTakesTouches;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"shown", false, false, false, {"back:began", "back:ended"}},
        {"hidden", true, false, false, {}},
        {"under an object that takes touches", false, true, true, {}},
        {"under a picture that takes none", false, true, false, {"back:began", "back:ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nzt::Harness h;
        auto& d = h.runtime().display();
        Log log;
        auto back = d.newRect(280, 430, 32, 32);
        back->isWayBack = true;
        back->isVisible = !c.hidden;
        back->setTouchListener(log.touch("back", true));
        auto plain = d.newRect(40, 430, 32, 32);  // takes touches, but is no way back
        plain->setTouchListener(log.touch("plain", true));
        if (c.covered) {
            auto cover = d.newRect(160, 240, 320, 480);
            // This listener returns false and would let an ordinary touch through, yet it still
            // blocks the way back. The expected list is empty, so the cover must not be pressed in
            // its place either.
            if (c.coverTakesTouches) cover->setTouchListener(log.touch("cover", false));
        }
        h.runtime().input().queueWayBack();
        // A single step delivers both the began and the ended phase of the press.
        h.step(1);
        EXPECT_EQ(log.seen, c.seen);
    }
}
