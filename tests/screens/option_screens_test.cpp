// The options screen's four switches and their files, and the level list's
// buttons that each lead once, straight to their level.
#include <gtest/gtest.h>

#include "controls/retina_text.h"
#include "controls/toggle.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "screens/menu_scenes.h"
#include "screens/option_screens.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

using display::TouchPhase;

// Checks the options screen and the level list in the running game, by opening their scenes,
// touching the display at fixed points and reading the saved files, labels and audio calls that
// result. RowOf ties a label to its switch, and rows() lists the pairs from top to bottom so that
// one loop can check text, place and state together. The level list tests find their buttons on
// the stage or add one of their own, then follow a press and a release separately, because the
// click belongs to the first and the change of scene to the second.
struct RowOf {
    std::shared_ptr<controls::RetinaText> text;
    std::shared_ptr<controls::Toggle> toggle;
};

// The order matters: the caller uses the same index for the expected name and for the height of
// the row, so a new switch must take the same position here as on the screen and in the list of
// names.
std::vector<RowOf> rows(SettingsScreen& s) {
    return {{s.musicText(), s.musicToggle()}, {s.sfxText(), s.sfxToggle()}, {s.tipsText(), s.tipsToggle()},
            {s.shareText(), s.shareToggle()}};
}

TEST(Options, EachSwitchStartsFromItsFileAndTheRowsKeepTheirPlacesWithTheBanner) {
    const std::vector<std::string> files = {"music.dat", "sfx.dat", "tips.dat", "share.dat"};
    const std::vector<std::string> names = {"MUSIC", "SFX", "TIPS", "SHARING"};
    struct Case {
        std::optional<std::string> value;
        bool on;
    };
    // Only "0" reads as off on this screen; a missing file, an empty one and any other text such
    // as "yes" read as on. The frames that play the sounds differ for an empty file, which
    // silences them.
    for (const auto& c : {Case{std::nullopt, true}, Case{"1", true}, Case{"yes", true}, Case{"", true},
                          Case{"0", false}}) {
        SCOPED_TRACE(c.value.value_or("(missing)"));
        TestMenus m;  // the banner is on
        // All four files get the same value, and they are written before the scene opens so that
        // the switches find them when they are built.
        if (c.value)
            for (const auto& f : files) m.writeFile(f, *c.value);
        m.open("settings");
        auto& screen = shown<SettingsScreen>(m);
        EXPECT_EQ(screen.title(), "OPTIONS");
        EXPECT_EQ(m.countEvent("screen.options"), 1);
        const auto all = rows(screen);
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(names[i]);
            const auto& [text, toggle] = all[i];
            ASSERT_NE(text, nullptr);
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(text->text(), names[i] + (c.on ? " ON" : " OFF"));
            // The rows stand 50 points apart from 120 down: MUSIC at 120, SFX at 170, TIPS at 220
            // and SHARING at 270.
            EXPECT_DOUBLE_EQ(text->y, 120 + 50.0 * static_cast<double>(i));
            EXPECT_NEAR(text->contentBounds().xMin, 160, 1e-9) << "aligned left at x 160";
            EXPECT_LE(text->contentBounds().xMax, 320) << "on the screen";
            EXPECT_EQ(text->font(), "ComicBookCommandoBold");
            EXPECT_EQ(text->fill, display::Color::rgb255(255, 100, 0));
            EXPECT_DOUBLE_EQ(text->size(), all[0].text->size()) << "one size for every row";
            EXPECT_LE(text->size(), 60);
            EXPECT_EQ(toggle->value, c.on);
            EXPECT_DOUBLE_EQ(toggle->x, 110);
            EXPECT_DOUBLE_EQ(toggle->y, text->y);
            EXPECT_EQ(toggle->defaultImage()->path(), "images/ui/toggle-left.png");
            EXPECT_EQ(toggle->onImage()->path(), "images/ui/toggle-right.png");
            EXPECT_EQ(toggle->parent(), screen.scrollView().get());
            EXPECT_LT(*screen.scrollView()->indexOf(*text), *screen.scrollView()->indexOf(*toggle))
                << "the label goes in before its switch";
        }
    }
}

TEST(Options, AFlipWritesItsFileAtOnceAndItsLabelFollowsWithoutTouchingTheSound) {
    TestMenus m;
    m.open("settings");
    auto& screen = shown<SettingsScreen>(m);
    struct Case {
        std::shared_ptr<controls::Toggle> toggle;
        std::shared_ptr<controls::RetinaText> text;
        std::string file, name;
    };
    const std::vector<Case> cases = {{screen.musicToggle(), screen.musicText(), "music.dat", "MUSIC"},
                                     {screen.sfxToggle(), screen.sfxText(), "sfx.dat", "SFX"},
                                     {screen.tipsToggle(), screen.tipsText(), "tips.dat", "TIPS"},
                                     {screen.shareToggle(), screen.shareText(), "share.dat", "SHARING"}};
    // Opening the scene may have left calls on the music channel; from here on, whatever is
    // recorded there would come from the flips.
    m.audio().clearCalls();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double y = c.toggle->y;
        // No file was written, so each switch starts on: the first tap turns it off and saves "0",
        // the second turns it on again and saves "1".
        m.harness.tap(110, y);
        EXPECT_FALSE(c.toggle->value);
        EXPECT_EQ(m.file(c.file), "0");
        EXPECT_EQ(c.text->text(), c.name + " OFF");
        EXPECT_NEAR(c.text->contentBounds().xMin, 160, 1e-9) << "keeps its left edge";
        m.harness.tap(110, y);
        EXPECT_EQ(m.file(c.file), "1");
        EXPECT_EQ(c.text->text(), c.name + " ON");

        // A touch that ends beside the switch does not flip it.
        m.harness.touch(TouchPhase::Began, 110, y);
        // The finger leaves the switch before it lifts, for MUSIC from (110, 120) to (200, 420).
        // The switch was left on by the second tap, so a wrongly counted release would show as off
        // and as "0" in the file.
        m.harness.touch(TouchPhase::Moved, 200, y + 300);
        m.harness.touch(TouchPhase::Ended, 200, y + 300);
        m.harness.step(1);
        EXPECT_TRUE(c.toggle->value);
        EXPECT_EQ(m.file(c.file), "1");
    }
    EXPECT_TRUE(m.callsOn(Op::play, 2).empty()) << "the screen plays no music";
    EXPECT_TRUE(m.callsOn(Op::stop, 2).empty());
}

TEST(LevelList, SeventeenButtonsThreeToARowEachLeadingStraightToItsLevel) {
    TestMenus m;
    m.open("levels");
    auto& screen = shown<LevelsScreen>(m);
    EXPECT_EQ(screen.title(), "LEVELS");
    EXPECT_EQ(m.countEvent("screen.levels"), 1);
    auto buttons = m.all([](const display::DisplayObject& o) { return dynamic_cast<const platform::widgets::Button*>(&o); });
    // The way back to the menu is a Button too and would make the count 18. The cast needs no
    // check, since the search above kept nothing but Buttons.
    std::erase_if(buttons, [](const auto& b) { return static_cast<platform::widgets::Button&>(*b).id() == "MenuButton"; });
    ASSERT_EQ(buttons.size(), 17u);
    // The search returns objects in their order on the stage, from bottom to top, so the index
    // also checks that the buttons were put in by level number.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto& b = static_cast<platform::widgets::Button&>(*buttons[i]);
        SCOPED_TRACE(b.id());
        EXPECT_EQ(b.id(), "level" + std::to_string(i + 1) + "Button");
        EXPECT_EQ(b.parent(), screen.scrollView().get());
        // Column and row come from the remainder and the whole-number quotient of the index. Level
        // 9 has index 8: 8 % 3 + 1 = 3 gives x 240, and 8 / 3 = 2 gives y 280, the point touched
        // further down.
        EXPECT_DOUBLE_EQ(b.x, 80.0 * static_cast<double>(i % 3 + 1));
        EXPECT_DOUBLE_EQ(b.y, 140 + 70.0 * static_cast<double>(i / 3));
        ASSERT_NE(b.label(), nullptr);
        EXPECT_EQ(b.label()->text(), std::to_string(i + 1));
        EXPECT_EQ(b.label()->font(), "EightyPercentCaps");
        EXPECT_EQ(b.label()->fill, display::Color::rgb255(255, 100, 0));
    }

    // No lock state: every level opens, whatever "levels.dat" holds. Row 3 holds 7, 8 and 9.
    const auto clicks = m.callsOn(Op::play, 1).size();
    m.harness.touch(TouchPhase::Began, 240, 280);
    EXPECT_EQ(m.callsOn(Op::play, 1).size(), clicks + 1) << "the click on the press";
    // The press only clicks. The music channel is not stopped until the release leads away.
    EXPECT_TRUE(m.callsOn(Op::stop, 2).empty());
    m.harness.touch(TouchPhase::Ended, 240, 280);
    EXPECT_EQ(m.current(), "level9");
    EXPECT_EQ(m.callsOn(Op::stop, 2).size(), 1u) << "the menu music's channel is stopped";
    // The list goes to the level directly, without building the loading scene on the way.
    EXPECT_EQ(std::count(m.built().begin(), m.built().end(), "loadlevel"), 0);
}

TEST(LevelList, AButtonThatHasLedAwayDoesNothingOnASecondRelease) {
    TestMenus m;
    m.open("levels");
    auto& screen = shown<LevelsScreen>(m);
    screen.createButton("99", "nowhere", 160, 600);  // a scene that does not exist keeps the screen open
    // The button lies at 600 inside the view, below the 480 points of the screen. Moving the view
    // by -300 puts it at 300, where both taps land.
    screen.scrollView()->y = -300;                        // bring it into view
    m.harness.step(1);
    m.audio().clearCalls();
    m.harness.tap(160, 300);
    m.harness.tap(160, 300);
    EXPECT_EQ(m.current(), "levels");
    // One message for two taps shows that the second release did not ask for the scene again; a
    // repeated request would print the line twice.
    EXPECT_EQ(std::count(m.harness.consoleLines().begin(), m.harness.consoleLines().end(),
                         "Scene \"nowhere\" does not exist"),
              1);
    EXPECT_EQ(m.callsOn(Op::stop, 2).size(), 1u);
    EXPECT_EQ(m.callsOn(Op::play, 1).size(), 2u) << "each press still clicks";
}

}  // namespace
}  // namespace nz::screens::testing
