// The menu frame on its own: the click and the music by the two sound files,
// what `remove` stops and releases, the masked backdrop beneath the menu, and
// the music heard once per visit although asked for twice.
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "screens/main_menu.h"
#include "screens/menu_frame.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

// Drives a MenuFrame by itself through init and remove, then through the real main menu, and
// judges it by the recorded audio calls, the counted events and the console lines. The click
// belongs to channel 1 and the music to channel 2, so the checks can tell them apart. In the first
// two tests each pass builds its own TestMenus, so no saved file or call carries over; the last
// test keeps one for both visits and clears the audio calls between them.
TEST(MenuFrame, TheClickAndTheMusicFollowTheSoundFiles) {
    struct Case {
        std::optional<std::string> sfx, music;
        bool clicks, plays;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, true, true},
        {"1", "1", true, true},
        {"0", "1", false, true},
        {"", "1", false, true},  // an empty file is not "1"
        {"1", "0", true, false},
        {"1", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("sfx " + c.sfx.value_or("(missing)") + ", music " + c.music.value_or("(missing)"));
        TestMenus m;
        // A missing file and an empty one are different cases: nullopt writes nothing and leaves
        // the sound on, while "" creates an empty file and turns it off.
        if (c.sfx) m.writeFile("sfx.dat", *c.sfx);
        if (c.music) m.writeFile("music.dat", *c.music);
        auto frame = std::make_shared<MenuFrame>(m.runtime(), *m.foundation);
        m.screen().stage().insert(frame);
        frame->init();
        EXPECT_EQ(frame->doSfx, c.clicks);
        EXPECT_EQ(static_cast<bool>(frame->tapSound), c.clicks);
        EXPECT_TRUE(frame->backgroundSound) << "the stream is loaded whatever the choices";
        EXPECT_EQ(m.playsOf(kClick), c.clicks ? 1 : 0) << "the click of step 5";
        EXPECT_EQ(m.playsOf(kMusic), c.plays ? 1 : 0);

        // Cleared after init, so the stops, releases and plays counted below come from remove and
        // the later tap alone.
        m.audio().clearCalls();
        frame->remove();
        EXPECT_EQ(m.callsOn(Op::stop, 2).size(), 1u) << "the music channel is stopped either way";
        EXPECT_EQ(m.callsOn(Op::stop, 1).size(), c.clicks ? 1u : 0u) << "channel 1 is left alone without a click";
        // The stream is released in each case and the click only where it was loaded: sfx "0"
        // gives 1 release, sfx "1" gives 2.
        EXPECT_EQ(m.audio().callsOf(Op::release).size(), c.clicks ? 2u : 1u);
        EXPECT_FALSE(frame->backgroundSound);
        EXPECT_FALSE(frame->tapSound);
        frame->tap();
        EXPECT_EQ(m.audio().callsOf(Op::play).size(), 0u) << "a released click is silent";
    }
}

TEST(MenuFrame, TheMaskedBackdropIsTheFirstChildAndTheDefaultMenuOnlyPrints) {
    for (const bool analytics : {true, false}) {
        TestMenus m({.analytics = analytics});
        auto frame = std::make_shared<MenuFrame>(m.runtime(), *m.foundation);
        m.screen().newRect(0, 0, 10, 10, frame.get());  // something already in the group
        frame->init();
        ASSERT_GE(frame->numChildren(), 2u);
        // The rectangle was in the group before init, so a backdrop that was merely appended would
        // sit at index 1 and fail here.
        EXPECT_EQ(frame->child(0), frame->background);
        EXPECT_EQ(frame->background->path(), "images/backgrounds/background.png");
        EXPECT_NE(frame->background->mask().find("images/backgrounds/mask"), std::string::npos);
        EXPECT_DOUBLE_EQ(frame->background->x, 160);
        EXPECT_DOUBLE_EQ(frame->background->y, 240);
        EXPECT_DOUBLE_EQ(frame->background->width(), 320);
        EXPECT_DOUBLE_EQ(frame->background->height(), 480);
        EXPECT_TRUE(m.sawLine("Default Menu"));
        EXPECT_EQ(m.countEvent("menu"), analytics ? 1 : 0);
        frame->remove();
    }
}

TEST(MenuFrame, TheMenuMusicIsHeardOnceAVisitAtATenthWithOneFadeIn) {
    TestMenus m;
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        m.audio().clearCalls();
        m.open("mainmenu");
        // Longer than the 2000 ms fade-in, so the volume read below is the settled 0.1 and not a
        // step on the way to it.
        m.harness.runFor(3000);
        const auto plays = m.callsOn(Op::play, 2);
        ASSERT_EQ(plays.size(), 1u) << "the menu's build and the frame both ask for it";
        EXPECT_FALSE(plays[0].refused);
        EXPECT_EQ(plays[0].file, kMusic);
        EXPECT_TRUE(plays[0].stream);
        EXPECT_EQ(plays[0].loops, -1);
        EXPECT_EQ(plays[0].fadeMs, 2000);
        EXPECT_FLOAT_EQ(m.audio().volume(2), 0.1f);
        EXPECT_TRUE(m.audio().isPlaying(2));
        m.open("help");
        EXPECT_FALSE(m.audio().isPlaying(2)) << "leaving stops the music";
    }
    // clearCalls empties only the audio record; the events add up over both visits, one for each.
    EXPECT_EQ(m.countEvent("menu"), 2);
}

}  // namespace
}  // namespace nz::screens::testing
