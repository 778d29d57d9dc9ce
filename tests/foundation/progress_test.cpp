// The saved files as Progress reads them: each damaged form has its default,
// penalties stay within their bound, and the switches read as the screens
// that show them expect.
#include <gtest/gtest.h>

#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation_support.h"

namespace nz::foundation {
namespace {

using testing::TestGame;

TEST(Progress, ABestTimeIsAWholeNumberOfAtLeastOneSecond) {
    struct Case {
        const char* stored;
        double read;
    };
    TestGame game;
    const auto& progress = game.foundation->progress();
    for (const Case& c : {Case{"83", 83}, Case{"1", 1}, Case{"0", 0}, Case{"0.5", 0}, Case{"4e-320", 0},
                          Case{"-5", 0}, Case{"nan", 0}, Case{"inf", 0}, Case{"12abc", 0}, Case{"", 0}}) {
        game.foundation->store().saveValue("level7.bestscore.dat", c.stored);
        EXPECT_EQ(progress.bestTime("7"), c.read) << c.stored;
    }
    EXPECT_EQ(progress.saveBestTime("7", 61), 61);
    EXPECT_EQ(game.foundation->store().loadValue("level7.bestscore.dat"), "61");
    // A slower time than the one stored (another copy's, say) leaves it.
    EXPECT_EQ(progress.saveBestTime("7", 75), 61);
    EXPECT_EQ(game.foundation->store().loadValue("level7.bestscore.dat"), "61");
    EXPECT_EQ(progress.bestTime("8"), 0);  // no file
}

TEST(Progress, PenaltiesGrowByALossUpToTheirBoundAndAWinClearsThem) {
    TestGame game;
    const auto& progress = game.foundation->progress();
    const auto& store = game.foundation->store();
    for (const auto& [stored, read] : std::vector<std::pair<std::string, std::int64_t>>{
             {"600", 600}, {"-300", 0}, {"99999", Progress::kMaxCarriedPenalty}, {"x", 0}, {"1e3", 0}}) {
        store.saveValue("level4.timepenalty.dat", stored);
        EXPECT_EQ(progress.timePenalty("4"), read) << stored;
    }
    store.saveValue("level4.timepenalty.dat", "2900");
    progress.recordLoss("4");
    EXPECT_EQ(store.loadValue("level4.timepenalty.dat"), std::to_string(Progress::kMaxCarriedPenalty));
    progress.recordWin("4");
    EXPECT_EQ(store.loadValue("level4.timepenalty.dat"), "0");
    progress.recordLoss("5");  // no file yet
    EXPECT_EQ(store.loadValue("level5.timepenalty.dat"), "300");
}

TEST(Progress, SwitchesReadAsTheirScreensShowThem) {
    TestGame game;
    const auto& progress = game.foundation->progress();
    const auto& store = game.foundation->store();
    const auto& s = game.settings();
    EXPECT_TRUE(progress.musicOn());  // no files: everything on
    EXPECT_TRUE(progress.effectsOn());
    EXPECT_TRUE(progress.shareStripOn());
    EXPECT_TRUE(progress.soundSwitchOn());

    // Levels and menus play music only for "1"; the tray shows its switch on unless "0".
    store.saveValue(s.MUSIC_FILENAME, "junk");
    EXPECT_FALSE(progress.musicOn());
    EXPECT_TRUE(progress.soundSwitchOn());
    progress.saveSound(false);
    EXPECT_EQ(store.loadValue(s.MUSIC_FILENAME), "0");
    EXPECT_EQ(store.loadValue(s.SFX_FILENAME), "0");
    EXPECT_FALSE(progress.soundSwitchOn());

    progress.saveSwitch(s.TIPS_FILENAME, false);
    EXPECT_FALSE(progress.switchOn(s.TIPS_FILENAME));
    EXPECT_EQ(progress.drawShape([](const std::string&) { return "duck"; }), "duck");
    EXPECT_EQ(progress.drawShape([](const std::string& last) { return last + "ling"; }), "duckling");
}

// The reset deletes in start-up's order: "levels.dat" with its report, the
// choices, then what is kept elsewhere (the Twitter pair), then the
// achievements and each level's files up to the count.
TEST(Progress, ResetDeletesInStartUpsOrderUpToTheLevelCountAndKeepsTheLastShape) {
    TestGame game;
    const auto& store = game.foundation->store();
    const std::vector<std::string> wiped = {"levels.dat", "help.dat", "bestscore.dat", "tips.dat", "music.dat",
                                            "sfx.dat", "share.dat", "achievement.dat", "level3.bestscore.dat",
                                            "level3.timepenalty.dat"};
    for (const auto& name : wiped) store.saveValue(name, "1");
    store.saveValue("shape.dat", "heart");
    store.saveValue("level4.bestscore.dat", "9");
    std::vector<std::string> seen;
    const auto left = [&](const char* name) { return std::string(store.loadValue(name) ? " kept" : " gone"); };
    const auto elsewhere = [&] {
        seen.push_back("elsewhere: share" + left("share.dat") + ", achievements" + left("achievement.dat"));
    };
    game.foundation->progress().resetSavedFiles(3, [&](std::string_view line) { seen.emplace_back(line); }, elsewhere);
    EXPECT_EQ(seen, (std::vector<std::string>{"file removed", "elsewhere: share gone, achievements kept"}));
    for (const auto& name : wiped) EXPECT_FALSE(store.loadValue(name)) << name;
    EXPECT_EQ(store.loadValue("shape.dat"), "heart");
    EXPECT_EQ(store.loadValue("level4.bestscore.dat"), "9");
}

}  // namespace
}  // namespace nz::foundation
