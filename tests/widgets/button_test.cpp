// The button control through real touch delivery: what it reports for each way
// a touch can go, its pressed image, its hold on the touch, and its handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/harness.h"
#include "platform/widgets/button.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;
using display::TouchPhase;

namespace {

// A small button above a larger rectangle that listens too, so a test sees both what the button
// reports and what it lets through. The handlers capture this, so a stage has to stay where it was
// built.
struct ButtonStage {
    nzt::Harness h;
    std::vector<std::string> reports;
    std::vector<std::string> below;  // what reached the object under the button
    // Members are initialised in declaration order, so the harness must stay declared above this
    // line, which already uses its runtime. The rectangle is made before the button and therefore
    // lies under it.
    std::shared_ptr<display::Rect> under = h.runtime().display().newRect(160, 240, 200, 200);
    std::shared_ptr<widgets::Button> button;

    ButtonStage() {
        under->setTouchListener([this](const display::TouchEvent& e) {
            below.push_back(display::toString(e.phase));
            // Returning true claims the touch, so the rectangle also hears the moves and the end
            // of a touch that began on it.
            return true;
        });
        button = widgets::newButton(h.runtime().display(), h.runtime().input(),
                                    {.defaultSrc = "images/ui/pausebutton.png",
                                     .overSrc = "images/ui/pausebutton-over.png",
                                     .width = 32,
                                     .height = 32,
                                     .id = "PauseButton",
                                     .label = " ",
                                     .x = 160,
                                     .y = 240,
                                     .onEvent = [this](const widgets::ButtonEvent& e) {
                                         reports.push_back(e.id + " " + widgets::toString(e.phase));
                                         return true;
                                     }});
    }
    // Child 0 is the normal image and child 1 the pressed one. Checking both catches a swap that
    // leaves the two visible together.
    bool showsPressed() const { return button->child(1)->isVisible && !button->child(0)->isVisible; }
};

struct Touch {
    TouchPhase phase;
    double x, y;
};

}  // namespace

TEST(Button, ReportsPressOnItselfAndReleaseOnlyWhenTheTouchEndsOnIt) {
    struct Case {
        const char* name;
        std::vector<Touch> touches;
        std::vector<std::string> reports;
        std::vector<std::string> below;
    };
    // The point 220, 240 is off the button but on the rectangle. In the second case the button
    // keeps the touch although it ends there, so below stays empty; in the last case the touch
    // begins there, so the rectangle hears all three phases and the button none, even though the
    // finger lifts on it.
    const std::vector<Case> cases = {
        {"press and release on it",
         {{TouchPhase::Began, 160, 240}, {TouchPhase::Ended, 165, 245}},
         {"PauseButton press", "PauseButton release"},
         {}},
        {"released elsewhere",
         {{TouchPhase::Began, 160, 240}, {TouchPhase::Moved, 220, 240}, {TouchPhase::Ended, 220, 240}},
         {"PauseButton press"},
         {}},
        {"slid off and back on",
         {{TouchPhase::Began, 160, 240}, {TouchPhase::Moved, 300, 400}, {TouchPhase::Moved, 160, 240},
          {TouchPhase::Ended, 160, 240}},
         {"PauseButton press", "PauseButton release"},
         {}},
        {"cancelled", {{TouchPhase::Began, 160, 240}, {TouchPhase::Cancelled, 160, 240}}, {"PauseButton press"}, {}},
        {"began elsewhere and ended on it",
         {{TouchPhase::Began, 220, 240}, {TouchPhase::Moved, 160, 240}, {TouchPhase::Ended, 160, 240}},
         {},
         {"began", "moved", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case keeps reports, focus and pressed state from carrying over.
        ButtonStage s;
        for (const auto& t : c.touches) s.h.touch(t.phase, t.x, t.y);
        EXPECT_EQ(s.reports, c.reports);
        EXPECT_EQ(s.below, c.below);
        // However the touch went, nothing may linger: not the press, the pressed image or the
        // focus. Focus left behind would keep later touches from reaching other objects.
        EXPECT_FALSE(s.button->isPressed());
        EXPECT_FALSE(s.showsPressed());
        EXPECT_EQ(s.h.runtime().input().focus(), nullptr);
    }
}

TEST(Button, WhileHeldItShowsItsPressedImageOverItAndKeepsTheTouch) {
    ButtonStage s;
    s.h.touch(TouchPhase::Began, 160, 240);
    EXPECT_TRUE(s.showsPressed());
    EXPECT_EQ(s.h.runtime().input().focus(), s.button);
    s.h.touch(TouchPhase::Moved, 200, 300);  // over the rectangle below, off the button
    EXPECT_FALSE(s.showsPressed());
    // The image and the press are separate states: the image follows whether the finger is over
    // the button, while the press lasts until the touch ends. That is what lets the finger slide
    // back and still release.
    EXPECT_TRUE(s.button->isPressed());
    EXPECT_TRUE(s.below.empty());
    s.h.touch(TouchPhase::Moved, 170, 250);
    EXPECT_TRUE(s.showsPressed());
    s.h.touch(TouchPhase::Ended, 170, 250);
    EXPECT_FALSE(s.showsPressed());
}

TEST(Button, SeparatePressAndReleaseHandlersAndAHandlerThatActsOnce) {
    ButtonStage s;
    std::vector<std::string> seen;
    // This button has separate handlers in place of onEvent and no pressed image. It sits at 60,
    // 60, clear of the stage's own button.
    auto once = widgets::newButton(
        s.h.runtime().display(), s.h.runtime().input(),
        {.defaultSrc = "images/ui/menubtn.png",
         .width = 62,
         .height = 62,
         .id = "Menu",
         .x = 60,
         .y = 60,
         .onPress = [&](const widgets::ButtonEvent&) {
             seen.push_back("press");
             return true;
         },
         .onRelease = [&](const widgets::ButtonEvent& e) {
             seen.push_back("release");
             // The handler is cleared from inside its own call. This drops the press handler as
             // well as the release handler, so the button must cope with losing both while one is
             // still running.
             e.target->setHandler(nullptr);  // acts once
             return true;
         }});
    s.h.tap(60, 60);
    s.h.tap(60, 60);
    // Two taps would give four entries if the handlers had survived; the first tap's pair is all
    // that is expected.
    EXPECT_EQ(seen, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(once->id(), "Menu");
}

TEST(Button, DisabledButtonLetsTouchesThrough) {
    ButtonStage s;
    // A disabled button does not swallow the touch: the whole tap goes to the rectangle beneath,
    // as if the button were not there.
    s.button->setEnabled(false);
    s.h.tap(160, 240);
    EXPECT_TRUE(s.reports.empty());
    EXPECT_EQ(s.below, (std::vector<std::string>{"began", "ended"}));
    s.button->setEnabled(true);
    s.h.tap(160, 240);
    // One press and one release, so enabling the button again brings back the handler it had
    // before.
    EXPECT_EQ(s.reports.size(), 2u);
}

TEST(Button, ButtonRemovedByItsOwnPressHandlerIsHarmless) {
    ButtonStage s;
    // This replaces the stage's onEvent handler, so nothing is added to reports. The button goes
    // while its press is being delivered, but the stage still holds a shared pointer to it, so it
    // can be asked about afterwards.
    s.button->setHandler([](const widgets::ButtonEvent& e) {
        e.target->removeSelf();
        return true;
    });
    s.h.tap(160, 240);
    EXPECT_TRUE(s.button->isRemoved());
    EXPECT_EQ(s.below, (std::vector<std::string>{"ended"}));  // the rest of the touch has no owner left
}
