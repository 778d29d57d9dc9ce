// The main menu: the progress on the wheel and "levels.dat" rewritten on every
// visit, starting a level, paging, the options tray and its sound switch, the
// leaderboard button, the ways out, and the fountains' names given back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "controls/wheel.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "game/game_level.h"
#include "game/level_scenes.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"
#include "screens/main_menu.h"
#include "screens_support.h"

namespace nz::screens::testing {
namespace {

// Throws where a null pointer would otherwise be dereferenced, so a test that is on another scene
// fails with a clear message. The reference holds only while the menu is the current scene.
MainMenu& menu(TestMenus& m) {
    auto* module = dynamic_cast<MainMenuScene*>(m.runtime().scenes().current());
    if (module == nullptr || module->menu() == nullptr) throw std::runtime_error("the main menu is not open");
    return *module->menu();
}

// Slot i (1 to 12) of the wheel, clockwise from 12 o'clock, on the labels' circle.
display::Point slot(int i) {
    // Slot 4 gives 90 degrees and so the point (267.5, 220), at 3 o'clock; slot 1 gives (160,
    // 112.5), at the top, because y grows downwards.
    const double a = (i - 1) * 30.0 * std::numbers::pi / 180;
    return {160 + 107.5 * std::sin(a), 220 - 107.5 * std::cos(a)};
}

// Opens the menu and waits until the wheel has opened.
void openMenu(TestMenus& m) {
    m.open("mainmenu");
    m.harness.runFor(1100);
}

void tapAt(TestMenus& m, display::Point p) { m.harness.tap(p.x, p.y); }

// A "levels.dat" of 122 entries: the first `solvedUpTo` are solved, the next is open and the rest
// are locked. states(2) begins "1,1,-1,0".
std::string states(int solvedUpTo) {
    // Copies of strings, not of literals: GCC 12 at -O3 warns of a false overlap in those.
    const std::string solved = "1", open = "-1";
    std::vector<std::string> entries(122, "0");
    for (int i = 0; i < solvedUpTo; ++i) entries[static_cast<std::size_t>(i)] = solved;
    // With all 122 solved there is no next level to open, and the index would lie past the end.
    if (solvedUpTo < 122) entries[static_cast<std::size_t>(solvedUpTo)] = open;
    return foundation::implode(",", entries);
}

TEST(MainMenu, ASlotsStateComesFromItsLevelsEntry) {
    using foundation::LevelStates;
    // Entry 1 is "0" on purpose, to show that level 1 is open whatever the file says. The comma at
    // the end makes a sixth, empty entry.
    const auto entries = LevelStates::parse(LevelStates::Kind::Levels, "0,1,-1,0,x,");
    struct Case {
        std::string value;
        int levelCount;
        bool testLevels;
        int state;
    };
    // A state is 1 for solved, -1 for open and 0 for locked. Labels that are not level numbers get
    // -1, which shows no icon. Test levels override everything, even the empty label.
    const std::vector<Case> cases = {
        {"1", 50, false, -1},    // level 1 is always open
        {"2", 50, false, 1},     // solved: a star
        {"3", 50, false, -1},    // open: no icon
        {"4", 50, false, 0},     // locked
        {"5", 50, false, 0},     // an entry that is no number counts as locked
        {"6", 50, false, 0},
        {"7", 50, false, 0},     // above the entries
        {"3", 2, false, 0},      // above the level count
        {"Next", 50, false, -1}, {"Prev", 50, false, -1}, {"", 50, false, -1},
        {"4", 50, true, 1},      {"", 50, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value + " of " + std::to_string(c.levelCount) + (c.testLevels ? ", test levels" : ""));
        EXPECT_EQ(slotState(c.value, entries, c.levelCount, c.testLevels), c.state);
    }
    EXPECT_EQ(slotState("1", LevelStates::parse(LevelStates::Kind::Levels, ""), 50, false), -1)
        << "an empty file still opens level 1";
}

TEST(MainMenu, TheFirstVisitEverCreatesLevelsDatAndShowsOnlyLevelOneOpen) {
    TestMenus m;
    // Makes sure the file seen after the visit was written by the menu itself.
    ASSERT_FALSE(m.file("levels.dat"));
    openMenu(m);
    EXPECT_EQ(m.file("levels.dat"), m.settings().INTITIAL_LEVEL_STATES);
    auto& mm = menu(m);
    EXPECT_EQ(mm.page(), 1);
    EXPECT_EQ(mm.levelCount(), 50);
    auto& wheel = *mm.wheel();
    // Index 0 is the slot at 12 o'clock, which holds level 3. Level 1 is therefore at index 10,
    // "Next" at index 3, and the slot for "Prev" at index 9 is empty on page 1.
    EXPECT_EQ(wheel.values(), (std::vector<std::string>{"3", "4", "5", "Next", "6", "7", "8", "9", "10", "", "1", "2"}));
    EXPECT_EQ(wheel.states(), (std::vector<int>{0, 0, 0, -1, 0, 0, 0, 0, 0, -1, -1, 0}));
    for (std::size_t i = 0; i < 12; ++i) {
        const bool padlock = wheel.states()[i] == 0;
        // Fatal, because the icon's path is read next. Slots with state -1 must have no icon at
        // all.
        ASSERT_EQ(static_cast<bool>(wheel.icons()[i]), padlock) << "slot " << i + 1;
        if (padlock) {
            EXPECT_EQ(wheel.icons()[i]->path(), "images/ui/padlock.png");
        }
    }
    EXPECT_EQ(m.countEvent("menu"), 1);

    // A locked level cannot be chosen.
    tapAt(m, slot(1));
    // Longer than the half second between choosing a level and its scene, so a choice wrongly
    // accepted would show here.
    m.harness.runFor(600);
    EXPECT_EQ(m.current(), "mainmenu");
}

TEST(MainMenu, LevelsDatIsReadAndWrittenBackEntryByEntryOnEveryVisit) {
    struct Case {
        const char* what;
        std::string stored;
        std::string written;
        std::vector<int> page1;  // the states of slots 11, 12 and 1: levels 1, 2 and 3
        std::optional<std::string> line;
    };
    constexpr char kLocked[] = "; it counts as locked (level 1 is always open) and is written back as 0";
    // The empty text before a leading comma is an entry of its own, and an empty file has one
    // empty entry, so both are written back with a "0" in first place. Level 1 still shows as open
    // on the wheel, although its stored entry says locked.
    const std::vector<Case> cases = {
        {"well formed", states(2), states(2), {1, 1, -1}, {}},
        {"a leading comma", ",1,1", "0,1,1", {-1, 1, 1}, std::string("levels.dat: entry 1 is not a level state") + kLocked},
        {"an empty file", "", "0", {-1, 0, 0}, std::string("levels.dat: entry 1 is not a level state") + kLocked},
        {"a damaged entry", "1,x,0", "1,0,0", {1, 0, 0}, std::string("levels.dat: entry 2 is not a level state") + kLocked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestMenus m;
        m.writeFile("levels.dat", c.stored);
        m.open("mainmenu");
        // In the well formed case all 122 entries must come back, though the wheel offers only 50
        // levels.
        EXPECT_EQ(m.file("levels.dat"), c.written);
        const auto s = menu(m).slotStates();
        EXPECT_EQ((std::vector<int>{s[10], s[11], s[0]}), c.page1);
        const auto& lines = m.harness.consoleLines();
        // A good file must be read without a word, and a damaged one must give a single line, not
        // one for each use of the entry.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("levels.dat:"); }),
                  c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(m.sawLine(*c.line));
        }
    }
}

TEST(MainMenu, UnderDebugEachEntryIsPrintedWithItsNumber) {
    TestMenus m({.debug = {.DEBUG = true}});
    m.writeFile("levels.dat", "1,-1,0");
    m.open("mainmenu");
    const auto& lines = m.harness.consoleLines();
    const std::vector<std::string> expected = {"1=1", "2=-1", "3=0"};
    // The search wants the three lines one after the other and in this order, with nothing printed
    // between them.
    EXPECT_NE(std::search(lines.begin(), lines.end(), expected.begin(), expected.end()), lines.end());
}

TEST(MainMenu, TappingAnOpenLevelClearsTheMenuAndAsksForItsSceneHalfASecondLater) {
    TestMenus m;
    m.writeFile("levels.dat", states(6));  // levels 1 to 6 solved, 7 open
    openMenu(m);
    auto& mm = menu(m);
    // Index 5 is slot 6, which holds level 7 on page 1.
    ASSERT_EQ(mm.wheel()->states()[5], -1);
    ASSERT_NE(m.text("SELECT A LEVEL"), nullptr);
    ASSERT_TRUE(m.runtime().particles().hasEmitter("E1"));
    // Clicks are counted from here, so that any played earlier do not matter.
    const auto clicks = m.playsOf(kClick);

    tapAt(m, slot(6));  // level 7
    EXPECT_EQ(m.playsOf(kClick), clicks + 1);
    EXPECT_EQ(m.text("SELECT A LEVEL"), nullptr) << "the caption goes at once";
    EXPECT_FALSE(m.runtime().particles().hasEmitter("E1")) << "and so do the fountains";
    EXPECT_FALSE(m.runtime().particles().hasEmitter("E2"));
    // Taking the emitters away is not enough: the balls already in flight must go with them.
    EXPECT_EQ(m.runtime().particles().particleCount(), 0u);
    // A second choice while the wheel closes changes nothing.
    m.harness.runFor(200);
    // Level 6 is solved and could be chosen at any other time, so only the first choice can be
    // what blocks it.
    tapAt(m, slot(5));  // level 6
    m.harness.runFor(200);
    EXPECT_EQ(m.current(), "mainmenu");
    // The waits add up to 400 ms before this one and 550 ms after it, so the scene change must
    // fall between the two.
    m.harness.runFor(150);
    EXPECT_EQ(m.current(), "level7");
    m.harness.runFor(1000);
    // The extra second gives a late second request time to show: each scene that was built is in
    // this list.
    EXPECT_EQ(std::count(m.built().begin(), m.built().end(), "level7"), 1);
    EXPECT_EQ(std::count(m.built().begin(), m.built().end(), "level6"), 0);
}

TEST(MainMenu, OnceALevelIsChosenNothingOnTheMenuActs) {
    TestMenus m;
    openMenu(m);
    m.harness.tap(280, 435);  // the options tray opens
    m.harness.runFor(600);
    // The taps below aim at the places of the open tray, so they would prove nothing if it were
    // closed.
    ASSERT_TRUE(menu(m).trayIsOpen());
    tapAt(m, slot(11));  // level 1
    m.harness.runFor(100);
    // These taps fall inside the half second in which the menu is still current but a level has
    // already been chosen.
    for (const display::Point p : {display::Point{280, 355}, {280, 315}, {280, 395}, {40, 435}, {280, 435}})
        m.harness.tap(p.x, p.y);  // info, help, sound, leaderboard, options
    EXPECT_TRUE(menu(m).trayIsOpen());
    EXPECT_TRUE(menu(m).soundIsOn());
    // The sound switch writes this file when it acts, so a missing file shows that its tap was
    // ignored.
    EXPECT_FALSE(m.file("music.dat"));
    EXPECT_EQ(m.countEvent("menu.openfeint"), 0);
    m.harness.runFor(500);
    EXPECT_EQ(m.current(), "level1");
    // Neither "about" nor "help" was built on the way, not even for a moment.
    EXPECT_EQ(m.built(), (std::vector<std::string>{"mainmenu", "level1"}));
}

TEST(MainMenu, NextAndPrevTurnThePagesIconsAtOnceLabelsAfterTheRingReopens) {
    TestMenus m;
    m.writeFile("levels.dat", states(12));  // 1 to 12 solved, 13 open
    openMenu(m);
    auto& mm = menu(m);
    auto& wheel = *mm.wheel();
    const auto clicks = m.playsOf(kClick);

    tapAt(m, slot(10));  // the empty slot at 9 o'clock on page 1
    EXPECT_EQ(mm.page(), 1);
    tapAt(m, slot(4));  // "Next" at 3 o'clock
    EXPECT_EQ(mm.page(), 2);
    // One click for two taps: the empty slot makes no sound.
    EXPECT_EQ(m.playsOf(kClick), clicks + 1);
    // Slot 1 now stands for level 13, the open one, and slots 11 and 12 for the solved levels 11
    // and 12. "Next" and "Prev" have -1, as they carry no icon.
    EXPECT_EQ(wheel.states(), (std::vector<int>{-1, 0, 0, -1, 0, 0, 0, 0, 0, -1, 1, 1})) << "at once";
    EXPECT_EQ(wheel.values()[0], "3") << "the labels wait for the ring";
    m.harness.runFor(600);
    EXPECT_EQ(wheel.values(),
              (std::vector<std::string>{"13", "14", "15", "Next", "16", "17", "18", "19", "20", "Prev", "11", "12"}));
    m.harness.runFor(600);

    tapAt(m, slot(10));  // "Prev"
    EXPECT_EQ(mm.page(), 1);
    m.harness.runFor(1200);
    EXPECT_EQ(wheel.values()[10], "1");

    // Ten levels a page make five pages of the 50, so four turns lead from page 1 to the last.
    for (int p = 2; p <= 5; ++p) {
        tapAt(m, slot(4));
        // Long enough for the ring to close and open again before the next tap.
        m.harness.runFor(1200);
    }
    EXPECT_EQ(mm.page(), 5);
    EXPECT_EQ(wheel.values()[3], "") << "the last page has no Next";
    // Where "Next" stood is now an empty slot, and tapping it neither turns a page nor leaves the
    // menu.
    tapAt(m, slot(4));
    EXPECT_EQ(mm.page(), 5);
    EXPECT_EQ(m.current(), "mainmenu");
}

TEST(MainMenu, WithTestLevelsEverySlotShowsAStarAndAnyLevelStarts) {
    TestMenus m({.debug = {.TEST_LEVELS = true}});
    openMenu(m);
    auto& wheel = *menu(m).wheel();
    // All twelve, so "Next" and the empty slot carry a star as well.
    EXPECT_EQ(wheel.states(), std::vector<int>(12, 1));
    for (const auto& icon : wheel.icons()) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->path(), "images/ui/star.png");
    }
    // Level 10 is locked in a new "levels.dat", so only the test switch can let it start.
    tapAt(m, slot(9));  // level 10
    m.harness.runFor(600);
    EXPECT_EQ(m.current(), "level10");
}

TEST(MainMenu, TheTraySlidesOpenAndClosedAndAReleaseWhileSlidingOpensIt) {
    TestMenus m;
    openMenu(m);
    auto& mm = menu(m);
    EXPECT_DOUBLE_EQ(mm.soundOn()->alpha, 0);
    EXPECT_DOUBLE_EQ(mm.soundBackground()->yScale, 0.1);
    auto& group = static_cast<display::Group&>(mm);
    // A later child is drawn over an earlier one, so being the next child after the help button
    // puts the options button on top of it.
    EXPECT_EQ(group.indexOf(*mm.optionsButton()).value(), group.indexOf(*mm.helpButton()).value() + 1)
        << "the options button lies on top of the closed tray";

    m.harness.tap(280, 435);
    m.harness.runFor(600);
    EXPECT_TRUE(mm.trayIsOpen());
    EXPECT_DOUBLE_EQ(mm.soundOn()->alpha, 1);
    // The open tray is a column with steps of 40 points up from the options button at 435: sound
    // at 395, info at 355, help at 315.
    EXPECT_DOUBLE_EQ(mm.soundOn()->y, 395);
    EXPECT_DOUBLE_EQ(mm.soundOff()->y, 395);
    EXPECT_DOUBLE_EQ(mm.infoButton()->y, 355);
    EXPECT_DOUBLE_EQ(mm.helpButton()->y, 315);
    EXPECT_DOUBLE_EQ(mm.soundBackground()->alpha, 0.2);
    EXPECT_DOUBLE_EQ(mm.soundBackground()->yScale, 1);
    // At full scale the background is 130 high. Only with its anchor at the bottom centre does it
    // grow upwards from 435 to 305.
    EXPECT_NEAR(mm.soundBackground()->contentBounds().yMin, 435 - 130, 1e-9) << "anchored by its bottom centre";

    m.harness.tap(280, 435);
    m.harness.runFor(200);
    // The tray counts as closed as soon as it begins to slide, not when it arrives.
    EXPECT_FALSE(mm.trayIsOpen());
    // Opening or closing is decided by whether that picture is fully opaque. Part of the way
    // through the slide it is not, so this tap opens the tray again.
    m.harness.tap(280, 435);  // the sound-on picture is not at alpha 1 yet
    m.harness.runFor(600);
    EXPECT_TRUE(mm.trayIsOpen());
    EXPECT_DOUBLE_EQ(mm.infoButton()->alpha, 1);

    m.harness.tap(280, 435);
    m.harness.runFor(600);
    EXPECT_DOUBLE_EQ(mm.soundOn()->alpha, 0);
    // Closed, the buttons lie at the options button's own place, underneath it.
    EXPECT_DOUBLE_EQ(mm.helpButton()->y, 435);
    EXPECT_DOUBLE_EQ(mm.soundBackground()->yScale, 0.1);
}

TEST(MainMenu, TheSoundSwitchWritesBothFilesAndStopsOrStartsTheMusic) {
    TestMenus m;
    openMenu(m);
    auto& mm = menu(m);
    EXPECT_TRUE(mm.soundOn()->isVisible);
    EXPECT_FALSE(mm.soundOff()->isVisible);
    m.harness.tap(280, 435);
    m.harness.runFor(600);

    m.harness.tap(280, 395);
    // The event is named after the state before the tap: switching the sound off logs
    // "main.soundon", and switching it on logs "main.soundoff".
    EXPECT_EQ(m.countEvent("main.soundon"), 1);
    EXPECT_EQ(m.file("music.dat"), "0");
    EXPECT_EQ(m.file("sfx.dat"), "0");
    EXPECT_FALSE(m.audio().isPlaying(2));
    EXPECT_FALSE(mm.soundOn()->isVisible);
    EXPECT_TRUE(mm.soundOff()->isVisible);

    // The two pictures share one place and swap visibility, so the same point now meets the
    // sound-off picture.
    m.harness.tap(280, 395);
    EXPECT_EQ(m.countEvent("main.soundoff"), 1);
    EXPECT_EQ(m.file("music.dat"), "1");
    EXPECT_EQ(m.file("sfx.dat"), "1");
    const auto plays = m.callsOn(Op::play, 2);
    // The first play came when the menu was built, the second from the switch; only the second is
    // checked for its fade.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays.back().fadeMs, 2000);
    EXPECT_TRUE(mm.soundOn()->isVisible);
    EXPECT_TRUE(mm.doSfx) << "the visit's clicks follow the file as it was";
}

TEST(MainMenu, TheTrayStartsFromMusicDat) {
    struct Case {
        std::optional<std::string> music;
        bool on;
    };
    // Only a stored "0" turns the sound off. A missing file, an empty one and an unknown word all
    // count as on.
    for (const auto& c : {Case{std::nullopt, true}, Case{"1", true}, Case{"", true}, Case{"yes", true},
                          Case{"0", false}}) {
        SCOPED_TRACE(c.music.value_or("(missing)"));
        TestMenus m;
        if (c.music) m.writeFile("music.dat", *c.music);
        openMenu(m);
        auto& mm = menu(m);
        EXPECT_EQ(mm.soundIsOn(), c.on);
        EXPECT_EQ(mm.soundOn()->isVisible, c.on);
        EXPECT_EQ(mm.soundOff()->isVisible, !c.on);
        EXPECT_EQ(m.audio().isPlaying(2), c.on) << "the build starts the music even where the frame would not";
        // One play, not two: the start made while building must not be repeated by the frames that
        // follow.
        EXPECT_EQ(m.playsOf(kMusic), c.on ? 1 : 0);
    }
}

TEST(MainMenu, TheInfoAndHelpButtonsLeaveAtOnceWithoutAClick) {
    // The heights are those of the two buttons in the open tray, which is why each pass opens it
    // first.
    for (const auto& [y, scene] : {std::pair{355.0, "about"}, std::pair{315.0, "help"}}) {
        SCOPED_TRACE(scene);
        TestMenus m;
        openMenu(m);
        m.harness.tap(280, 435);
        m.harness.runFor(600);
        const auto clicks = m.playsOf(kClick);
        m.harness.tap(280, y);
        // No time is run after the tap, so the change of scene must happen within it, unlike the
        // half second for a level.
        EXPECT_EQ(m.current(), scene);
        EXPECT_EQ(m.playsOf(kClick), clicks);
        // The kit, the text effects and the audio belong to the runtime and outlive the menu, so
        // whatever the menu put there has to be taken out as it leaves.
        EXPECT_EQ(m.runtime().particles().emitterCount(), 0u);
        EXPECT_EQ(m.runtime().particles().typeCount(), 0u);
        EXPECT_EQ(m.runtime().textfx().textCount(), 0u);
        EXPECT_FALSE(m.audio().isPlaying(2));
        EXPECT_EQ(m.named("wheel.outside"), nullptr) << "the wheel went with the menu";
    }
}

TEST(MainMenu, TheLeaderboardButtonOpensTheDashboardAndTheMenuStays) {
    TestMenus m;
    openMenu(m);
    auto button = menu(m).leaderboardButton();
    ASSERT_NE(button, nullptr);
    // The id does not match what the button does: its tap opens the leaderboards page. Code that
    // looks it up by id must use this name.
    EXPECT_EQ(button->id(), "TwitterButton");
    EXPECT_DOUBLE_EQ(button->x, 40);
    EXPECT_DOUBLE_EQ(button->y, 435);
    const auto clicks = m.playsOf(kClick);
    m.harness.tap(40, 435);
    EXPECT_EQ(m.countEvent("menu.openfeint"), 1);
    EXPECT_EQ(m.playsOf(kClick), clicks + 1);
    const auto& calls = m.runtime().recordingServices()->leaderboard.calls();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "dashboard");
    EXPECT_EQ(calls.back().page, "leaderboards");
    EXPECT_EQ(m.current(), "mainmenu");

    // Separate menus that report another platform: there the button is not made, and neither is
    // its picture.
    TestMenus android({.platformName = "Android"});
    openMenu(android);
    EXPECT_EQ(menu(android).leaderboardButton(), nullptr);
    EXPECT_EQ(android.image("images/ui/openfeint.png"), nullptr);
}

TEST(MainMenu, TheFountainsSwingChangeColourAndBringTheKitBackToLife) {
    TestMenus m;
    m.runtime().particles().freeze();  // as a paused or ended level leaves it
    m.open("mainmenu");
    auto& kit = m.runtime().particles();
    EXPECT_FALSE(kit.isFrozen());
    auto e1 = kit.emitter("E1"), e2 = kit.emitter("E2");
    ASSERT_TRUE(e1 && e2);
    EXPECT_EQ(e1.position().x, 96);
    EXPECT_EQ(e2.position().x, 192);
    EXPECT_EQ(e1.position().y, 240);
    EXPECT_FALSE(e1.isMarkerShown());
    EXPECT_TRUE(e1.isLooping());
    EXPECT_NEAR(m.runtime().physics().gravity().y, 5.2, 1e-6);
    auto& group = static_cast<display::Group&>(menu(m));
    EXPECT_EQ(group.indexOf(*e1.display()).value() + 1, group.indexOf(*e2.display()).value());
    // E2 is the last child and E1 the one before it, so nothing in the menu is drawn over the
    // balls.
    EXPECT_EQ(group.indexOf(*e2.display()).value() + 1, group.numChildren()) << "the fountains lie on top";

    std::set<std::string> pictures;
    for (int i = 0; i < 240; ++i) {
        m.harness.step(1);
        const double t = m.runtime().time().now();
        // The heading swings 90 degrees to either side, once in about 3.14 seconds (2 pi times 500
        // ms). Sine and cosine keep the two fountains a quarter of a swing apart.
        ASSERT_NEAR(e1.heading(), std::sin(t / 500) * 90, 1e-9);
        ASSERT_NEAR(e2.heading(), std::cos(t / 500) * 90, 1e-9);
        pictures.insert(kit.type("BlueBallParticles")->image);
    }
    // A set keeps each picture once and a colour may come up again, so only an upper limit can be
    // tested: the first picture and one change in each of four seconds.
    EXPECT_LE(pictures.size(), 5u) << "at most one colour a second, the first included";
    for (const auto& p : pictures) EXPECT_TRUE(p.starts_with("images/levels/ball_")) << p;
    const auto balls = kit.snapshot();
    // Without this an empty snapshot would let the loop below pass with nothing checked.
    ASSERT_GT(balls.size(), 4u);
    for (const auto& b : balls) EXPECT_TRUE(b.hasBody);
}

TEST(MainMenu, LeftByAnyWayTheMenuGivesTheFountainNamesBackAndTheNextVisitHasThem) {
    TestMenus m;
    m.open("mainmenu");
    // Leaving by name goes past the menu's own buttons, so the clearing up must not depend on
    // them.
    m.open("settings");  // by name, as a script may
    EXPECT_FALSE(m.runtime().particles().hasEmitter("E1"));
    EXPECT_FALSE(m.runtime().particles().hasType("RedBallParticles"));
    // Taken on the settings screen after one visit to the menu; the same screen after a second
    // visit must have the same number of children.
    const auto stage = m.screen().stage().numChildren();
    m.open("mainmenu");
    EXPECT_TRUE(m.runtime().particles().hasEmitter("E1"));
    // A complaint that the name is still taken would have to mention it.
    EXPECT_FALSE(std::any_of(m.harness.consoleLines().begin(), m.harness.consoleLines().end(),
                             [](const std::string& l) { return l.find("E1") != std::string::npos; }));
    m.open("settings");
    EXPECT_EQ(m.screen().stage().numChildren(), stage) << "nothing of the menu stays on the stage";
}

TEST(MainMenu, AFountainNameHeldElsewhereLeavesThatFountainOutAndItsOwnerUntouched) {
    TestMenus m;
    auto& kit = m.runtime().particles();
    // Takes the name before the menu opens, so the menu finds one of its two names in use.
    kit.newEmitter("E1", {});
    m.open("mainmenu");
    EXPECT_TRUE(kit.hasEmitter("E2"));
    // The swing is set on each frame, so it has to cope with one fountain missing.
    m.harness.runFor(500);
    // Leaving must remove only the emitters the menu made itself, not whatever bears its names.
    m.open("help");
    EXPECT_TRUE(kit.hasEmitter("E1")) << "someone else's emitter stays";
    EXPECT_FALSE(kit.hasEmitter("E2"));
}

TEST(MainMenu, BackFromAPausedLevelTheFountainsRunAgainInAWorkingWorld) {
    TestMenus m;
    m.open("level2");
    m.harness.runFor(600);  // the toolbar slides open
    m.harness.tap(85 + 80 * 2, 92.5);  // COMET, whose streams are named "E1" and "E2" too
    m.harness.runFor(1500);
    ASSERT_TRUE(m.runtime().particles().hasEmitter("E1")) << "the comet's own stream";
    auto* level = dynamic_cast<game::LevelSceneModule*>(m.runtime().scenes().current())->level();
    ASSERT_NE(level, nullptr);
    m.tapOn(*level->pauseButton());
    m.tapOn(*level->pauseMenuButton());
    // The pause menu's way out asks first; the scene changes only after this answer and the frame
    // that follows.
    m.runtime().alerts().answer(1);  // Yes
    m.harness.step(1);
    ASSERT_EQ(m.current(), "mainmenu");

    auto& kit = m.runtime().particles();
    // Pausing the level stopped the kit and the physics, which the menu shares with it, so the
    // menu must start both again and set its own gravity.
    EXPECT_FALSE(kit.isFrozen());
    EXPECT_TRUE(m.runtime().physics().isRunning());
    EXPECT_NEAR(m.runtime().physics().gravity().y, 5.2, 1e-6);
    ASSERT_TRUE(kit.hasEmitter("E1") && kit.hasEmitter("E2"));
    EXPECT_TRUE(kit.emitter("E1").isRunning());
    m.harness.runFor(1500);
    const auto balls = kit.snapshot();
    ASSERT_GT(balls.size(), 4u);
    // The fountains stand at 240 and y grows downwards, so a ball above 200 has really risen and
    // is not just lying where it was made.
    EXPECT_TRUE(std::any_of(balls.begin(), balls.end(), [](const auto& b) { return b.object->y < 200; }))
        << "the balls fly";
    // A single start of this channel in the whole test, counting the level and the way back.
    EXPECT_EQ(m.callsOn(Op::play, 2).size(), 1u);
    EXPECT_TRUE(m.audio().isPlaying(2));
}

}  // namespace
}  // namespace nz::screens::testing
