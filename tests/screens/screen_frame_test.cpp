// The screen frame: what a bare screen shows, the click, the way back to the
// menu, scrolling from anywhere over the content, the top limit of a cut-off
// screen and a stage left clean by every visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "controls/retina_text.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "screens/info_screens.h"
#include "screens/menu_scenes.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

using display::TouchPhase;

// Registers "plain", a screen that keeps the frame's own createScreen.
void registerPlain(TestMenus& m) {
    // The scene is built when it is opened, after this function has returned, so the lambdas hold
    // plain pointers by value. Both objects are reached through the TestMenus, which must outlive
    // any use of the scene.
    platform::Runtime* rt = &m.runtime();
    foundation::Foundation* f = m.foundation.get();
    m.runtime().scenes().registerScene("plain", [rt, f] {
        return std::make_unique<ScreenScene<ScreenFrame>>(
            [rt, f] { return std::make_shared<ScreenFrame>(*rt, *f); });
    });
}

// The frame of whichever credits or help screen is open.
ScreenFrame& frameOf(TestMenus& m) {
    // Each scene type wraps its own screen type, so one cast cannot cover them all and each is
    // tried in turn. A test that opens another kind of screen needs a line of its own here, or it
    // ends in the exception.
    auto* scene = m.runtime().scenes().current();
    if (auto* about = dynamic_cast<ScreenScene<AboutScreen>*>(scene)) return *about->screen();
    if (auto* help = dynamic_cast<ScreenScene<HelpScreen>*>(scene)) return *help->screen();
    throw std::runtime_error("no credits or help screen is open");
}

TEST(ScreenFrame, ABareScreenShowsBackdropTitleAndMenuButtonOnlyAndHandsOverAnEmptyGroup) {
    for (const bool ads : {true, false}) {
        SCOPED_TRACE(ads ? "ADS on" : "ADS off");
        TestMenus m({.ads = ads});
        registerPlain(m);
        m.open("plain");
        auto& frame = shown<ScreenFrame>(m);
        EXPECT_TRUE(m.sawLine("Default Screen"));
        EXPECT_EQ(m.countEvent("screen.screen"), 1);
        // The frame object itself holds no children: what it shows hangs in its local group and
        // its menu group, which the checks below look at one by one.
        EXPECT_EQ(frame.numChildren(), 0u);

        auto backdrop = m.image("images/backgrounds/background.png");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->parent(), frame.localGroup().get());
        EXPECT_DOUBLE_EQ(backdrop->alpha, 0.5);
        EXPECT_DOUBLE_EQ(backdrop->width(), 320);
        EXPECT_EQ(frame.localGroup()->indexOf(*frame.scrollView()), 1u);

        ASSERT_NE(frame.aboutText(), nullptr);
        EXPECT_EQ(frame.aboutText()->text(), "Screen");
        EXPECT_EQ(frame.aboutText()->parent(), frame.scrollView().get());
        EXPECT_DOUBLE_EQ(frame.aboutText()->x, 160);
        // The banner moves the title down by 30 points, from 48 to 78.
        EXPECT_DOUBLE_EQ(frame.aboutText()->y, ads ? 78 : 48);
        EXPECT_DOUBLE_EQ(frame.aboutText()->size(), 80);  // shown at 40 points
        // The emboss copies scroll with the title.
        ASSERT_NE(frame.aboutText()->labelShadow(), nullptr);
        EXPECT_EQ(frame.aboutText()->labelShadow()->parent(), frame.scrollView().get());

        // The catcher lies beneath everything in the view.
        EXPECT_EQ(frame.scrollView()->indexOf(*frame.scrollBackground()), 0u);
        // Alpha 0 keeps the catcher invisible; it is there to take touches that fall between the
        // items of the view.
        EXPECT_DOUBLE_EQ(frame.scrollBackground()->fill.a, 0);

        auto button = frame.menuButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->id(), "MenuButton");
        EXPECT_EQ(button->parent(), frame.menuGroup().get());
        EXPECT_DOUBLE_EQ(button->x, 40);
        EXPECT_DOUBLE_EQ(button->y, 435);
        auto& stage = m.screen().stage();
        // A higher index is drawn later, so the menu button stays on top of whatever scrolls
        // beneath it.
        EXPECT_GT(*stage.indexOf(*frame.menuGroup()), *stage.indexOf(*frame.localGroup()));
    }
}

TEST(ScreenFrame, TheClickFollowsTheSoundEffectsFile) {
    struct Case {
        std::optional<std::string> sfx;
        bool clicks;
    };
    for (const auto& c : {Case{std::nullopt, true}, Case{"1", true}, Case{"0", false}, Case{"", false}}) {
        SCOPED_TRACE(c.sfx.value_or("(missing)"));
        TestMenus m;
        if (c.sfx) m.writeFile("sfx.dat", *c.sfx);
        registerPlain(m);
        m.open("plain");
        auto& frame = shown<ScreenFrame>(m);
        EXPECT_EQ(frame.doSfx(), c.clicks);
        EXPECT_EQ(static_cast<bool>(frame.tapSound()), c.clicks);
        frame.tap();
        // Nothing was cleared before this, so a count of 1 also shows that opening the scene did
        // not click by itself.
        EXPECT_EQ(m.callsOn(Op::play, 1).size(), c.clicks ? 1u : 0u);

        m.audio().clearCalls();
        // Opening another scene takes the plain screen down, and its remove is what stops and
        // releases the click. The record was cleared just before, so a silent screen must leave
        // both counts at 0.
        m.open("help");
        EXPECT_EQ(m.callsOn(Op::stop, 1).size(), c.clicks ? 1u : 0u) << "remove stops the click channel";
        EXPECT_EQ(m.audio().callsOf(Op::release).size(), c.clicks ? 1u : 0u);
    }
}

TEST(ScreenFrame, TheMenuButtonLeadsBackOnlyOnAReleaseThatFollowsAPressOnIt) {
    TestMenus m;
    m.open("help");
    // Began on the button, ended beside it.
    m.harness.touch(TouchPhase::Began, 40, 435);
    m.harness.touch(TouchPhase::Moved, 120, 300);
    m.harness.touch(TouchPhase::Ended, 120, 300);
    m.harness.step(2);
    EXPECT_EQ(m.current(), "help");
    // Began beside it, ended on it.
    m.harness.touch(TouchPhase::Began, 120, 435);
    // The press fell outside the button, so sliding onto it and lifting there must not count as a
    // tap.
    m.harness.touch(TouchPhase::Moved, 40, 435);
    m.harness.touch(TouchPhase::Ended, 40, 435);
    m.harness.step(2);
    EXPECT_EQ(m.current(), "help");

    m.harness.tap(40, 435);
    m.harness.step(1);
    EXPECT_EQ(m.current(), "mainmenu");
}

TEST(ScreenFrame, EscapeLeadsBackAsTheMenuButtonDoesAndTheMainMenuHasNoWayBack) {
    auto escape = [](TestMenus& m) {
        // The way back is only queued here; the frames that follow deliver it and leave time for
        // the change of scene.
        m.runtime().input().queueWayBack();
        m.harness.step(2);
    };
    for (const char* scene : {"about", "help", "settings", "levels"}) {
        SCOPED_TRACE(scene);
        TestMenus m;
        m.open(scene);
        escape(m);
        EXPECT_EQ(m.current(), "mainmenu");
    }

    TestMenus m;
    m.open("mainmenu");
    m.harness.runFor(1100);  // the wheel has opened
    // The count is taken before the key, so an equal count afterwards shows that the main menu
    // neither moved nor clicked.
    const int clicks = m.playsOf(kClick);
    escape(m);
    EXPECT_EQ(m.current(), "mainmenu");
    EXPECT_EQ(m.playsOf(kClick), clicks);
    // In the 500 ms after a level is chosen the menu still leads on to it, once.
    m.harness.tap(160 - 107.5 * std::sqrt(3) / 2, 220 - 107.5 / 2);  // level 1, at 10 o'clock
    escape(m);
    // Longer than the 500 ms wait, so the level must be open by now. The single build checked
    // below shows that the key in between did not start a second change.
    m.harness.runFor(600);
    EXPECT_EQ(m.current(), "level1");
    EXPECT_EQ(std::count(m.built().begin(), m.built().end(), "level1"), 1);
}

TEST(ScreenFrame, EveryVisitLeavesTheStageAsItFoundIt) {
    TestMenus m;
    m.open("help");
    m.open("about");
    // The baseline is taken with "about" open after "help", the same state in which each turn of
    // the loop ends. Anything a visit leaves behind would then raise the count, by at least one
    // for every turn.
    const auto before = m.screen().stage().numChildren();
    for (int i = 0; i < 3; ++i) {
        m.open("help");
        m.open("about");
    }
    EXPECT_EQ(m.screen().stage().numChildren(), before);
    // Only the open screen's scroll bar is on the stage.
    EXPECT_EQ(m.all([](const display::DisplayObject& o) { return o.name == "scrollBar"; }).size(), 1u);
}

TEST(ScreenFrame, ADragThatStartsBetweenTwoItemsScrollsTheContentAndItSettlesWithinItsLimits) {
    TestMenus m({.ads = false});
    m.open("help");
    auto& frame = shown<HelpScreen>(m);
    auto& view = *frame.scrollView();
    // Without content taller than the screen there would be nothing to scroll and the drags below
    // would prove nothing.
    EXPECT_GT(view.height(), 480) << "the help screen is taller than the screen";
    EXPECT_DOUBLE_EQ(view.y, 0);
    // Between the first picture (420) and the second paragraph's first line (481).
    ASSERT_TRUE(m.runtime().input().hitList(300, 465, false).size() > 0);
    // The finger moves up by 300 points, which carries the view towards negative y. The start lies
    // between two items, so the drag works only if the empty space takes the touch as well.
    m.harness.drag(300, 465, 300, 165, 300);
    m.harness.runFor(3000);
    EXPECT_LT(view.y, -100);
    // The far limit is the lowest y at which the view may come to rest, so after settling it must
    // not lie below it.
    EXPECT_GE(view.y, view.farLimit());

    // Dragged far past its end, it comes back to the far limit.
    m.harness.drag(160, 400, 160, 0, 100);
    m.harness.drag(160, 400, 160, 0, 100);
    m.harness.drag(160, 400, 160, 0, 100);
    // Time for the content to spring back after being pulled too far; the check allows one point
    // of difference.
    m.harness.runFor(3000);
    EXPECT_NEAR(view.y, view.farLimit(), 1);
}

TEST(ScreenFrame, ScrolledToItsEndTheContentStops64PointsAboveTheBottom) {
    for (const char* scene : {"about", "help"}) {
        SCOPED_TRACE(scene);
        TestMenus m;
        m.open(scene);
        auto& frame = frameOf(m);
        auto& view = *frame.scrollView();
        // The lower edge of the content in the view's own coordinates: view.y is taken off the
        // bounds, so the figure holds however far the view has scrolled. The catcher is left out
        // because it reaches 64 points past the content and would hide the margin being measured.
        const double bottom = [&] {
            double b = 0;
            for (const auto& child : view.children())
                if (child != frame.scrollBackground()) b = std::max(b, child->contentBounds().yMax - view.y);
            return b;
        }();
        EXPECT_DOUBLE_EQ(frame.scrollBackground()->contentBounds().yMin - view.y, 0);
        EXPECT_DOUBLE_EQ(frame.scrollBackground()->contentBounds().yMax - view.y, bottom + 64);
        // Four drags of 360 points each, from 420 up to 60, to bring either screen to its end.
        for (int i = 0; i < 4; ++i) m.harness.drag(300, 420, 300, 60, 200);
        m.harness.runFor(2000);
        EXPECT_DOUBLE_EQ(view.y, view.farLimit());
        // The 64 points added below the content stay free at the end of the scroll. If the content
        // ended at 900, the view would rest at 416 - 900 = -484 and the last item would end at
        // 416.
        EXPECT_DOUBLE_EQ(view.y + bottom, 480 - 64) << "clear of the menu button";
    }
}

TEST(ScreenFrame, InAnyWindowShapeTheWholeContentShowsSoNoStripIsHidden) {
    // Wider than 2:3, taller than it: the content fits inside with margins, never cut.
    for (auto [w, h] : {std::pair{640, 800}, std::pair{640, 1200}, std::pair{1000, 700}}) {
        TestMenus m;
        auto* renderer = m.runtime().renderer();
        ASSERT_NE(renderer, nullptr);
        // Resized before the scene opens, so that the screen is laid out for this window from the
        // start.
        renderer->resize(w, h);
        m.open("help");
        auto& frame = shown<HelpScreen>(m);
        // A boundary above 0 would mean a strip cut off at that edge. In 640 x 800 the 320 x 480
        // content is limited by its height: a scale of about 1.67 gives a width of 533, so the
        // spare room lies at the sides.
        EXPECT_DOUBLE_EQ(frame.topBoundary(), 0) << w << " x " << h;
        EXPECT_DOUBLE_EQ(frame.bottomBoundary(), 0) << w << " x " << h;
        EXPECT_DOUBLE_EQ(frame.scrollView()->y, 0) << w << " x " << h;
    }
}

}  // namespace
}  // namespace nz::screens::testing
