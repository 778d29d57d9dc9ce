// The level table: its 50 rows, the records' defaults and the refusal lines.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level_table.h"
#include "shapes/shape_ids.h"
#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::game {
namespace {

// Collects whatever the table reports. The list is declared before the table because members are
// built in that order and the table is handed a callback that writes to it. Each line is copied
// into a string, so it outlasts the view passed in. Every test gets a new fixture, so levels added
// in one are not seen by another.
struct TableTest : ::testing::Test {
    std::vector<std::string> lines;
    LevelTable table{[this](std::string_view l) { lines.emplace_back(l); }};
};

TEST_F(TableTest, HoldsFiftyRowsInOrderWithTheirBackdropsShapesAndZindles) {
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(table.getLevelCount(), 50);
    EXPECT_EQ(table.names().front(), "1");
    EXPECT_EQ(table.names().back(), "50");
    // The columns that differ from level to level. Values shared by the sampled rows are checked
    // once in the loop instead.
    struct Row {
        const char* name;
        const char* background;
        std::vector<std::string> shapes;
        std::vector<std::string> zindles;
    };
    // A sample of six rows, with the first and the last among them, so that a row dropped or
    // shifted in between is likely to show.
    const Row rows[] = {
        {"1", zindles::IMAGE1, {shapes::CIRCLE, shapes::SQUARE, shapes::TRIANGLE},
         {zindles::SMALL_BALLS, zindles::DUCK, zindles::BROKEN_CHAIN}},
        {"2", zindles::IMAGE8, {shapes::SQUARE_CIRCLE, shapes::SQUARE_SQUARE, shapes::SQUARE_TRIANGLE},
         {zindles::ROPE, zindles::STAR, zindles::COMET}},
        {"8", zindles::IMAGE5, {shapes::BEAKER, shapes::BEER, shapes::EYE_DROPPER},
         {zindles::STICKY_BULLETS, zindles::SONAR, zindles::BURGER}},
        {"10", zindles::CLOUDS, {shapes::GINGERBREAD_MAN, shapes::CHRISTMAS_HAT, shapes::CANDY_CANE},
         {zindles::RAIN, zindles::STAR, zindles::BULLETS}},
        {"37", zindles::IMAGE5, {shapes::CANDLE, shapes::BONE, shapes::TAG},
         {zindles::PISTON, zindles::ROPE, zindles::MAGNETIC_SMALL_BALLS}},
        {"50", zindles::ROTATING_IMAGE2, {shapes::FISH_1, shapes::FISH_2, shapes::FISH_3},
         {zindles::BUBBLES, zindles::PISTON, zindles::DEPTH_BALLS_ROWS}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const LevelRecord* r = table.getLevel(row.name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->name, row.name);
        EXPECT_EQ(r->background, row.background);
        EXPECT_EQ(r->shapes, row.shapes);
        EXPECT_EQ(r->zindles, row.zindles);
        // From here on the values are the same for each sampled row: the target stands at 160,
        // 240, the score starts at 0 and a hint costs 60.
        EXPECT_EQ(r->targetX, 160);
        EXPECT_EQ(r->targetY, 240);
        EXPECT_EQ(r->startScore, 0);
        EXPECT_EQ(r->hintsScorePenalty, 60);
        EXPECT_TRUE(r->showHints);
        EXPECT_FALSE(r->correctShape);
    }
    // An unknown or empty name gives a null pointer, which callers have to check for.
    EXPECT_EQ(table.getLevel("51"), nullptr);
    EXPECT_EQ(table.getLevel(""), nullptr);
}

TEST_F(TableTest, EveryCandidateAndBackdropIsRegisteredAndOnlyLevelOneShowsUprightIcons) {
    std::set<std::string> shapesSeen, kindsSeen, backdropsSeen;
    for (const auto& name : table.names()) {
        // The pointer is used unchecked because the name has just come from the table's own list.
        const LevelRecord& r = *table.getLevel(name);
        // Level 1 is the exception: its icons stand upright while those of the other levels are
        // turned at random.
        EXPECT_EQ(r.shapesRandomRotation, name != "1") << name;
        // A set drops repeats, so a shape listed twice among a level's three would leave it with
        // two.
        EXPECT_EQ(std::set<std::string>(r.shapes.begin(), r.shapes.end()).size(), 3u) << name;
        shapesSeen.insert(r.shapes.begin(), r.shapes.end());
        kindsSeen.insert(r.zindles.begin(), r.zindles.end());
        backdropsSeen.insert(r.background);
        for (const auto& z : r.zindles) EXPECT_NE(table.zindles().getZindle(z), nullptr) << z;
        EXPECT_NE(table.zindles().backgrounds().getBackground(r.background), nullptr) << r.background;
    }
    // Fifty levels with three different shapes each fill at least 150 places, yet there are 108
    // distinct shapes, so some shapes come back in later levels. Adding or changing a row can
    // alter any of these three totals.
    EXPECT_EQ(shapesSeen.size(), 108u);
    EXPECT_EQ(kindsSeen.size(), 20u);
    EXPECT_EQ(backdropsSeen.size(), 12u);
    // These two names are used by no row. The first is still needed as the backdrop of a record
    // that sets none.
    EXPECT_FALSE(backdropsSeen.contains(zindles::COLOR));
    EXPECT_FALSE(backdropsSeen.contains(zindles::ROTATING_IMAGE4));
}

TEST_F(TableTest, RefusesAHeldNameOrMissingPropertiesWithOneLine) {
    // A copy and not a pointer, since a pointer would show the same row before and after and hide
    // an overwrite.
    const LevelRecord before = *table.getLevel("7");
    LevelRecord other;
    // No built-in level uses this backdrop, so if the refused row did replace level 7 the
    // comparison below would fail.
    other.background = zindles::COLOR;
    table.createLevel("7", other);
    // No record at all is refused, whereas the empty record given for level 51 below is accepted
    // and keeps its defaults.
    table.createLevel("x", std::nullopt);
    // The whole list is compared, so an extra line or a different order fails as well.
    EXPECT_EQ(lines, (std::vector<std::string>{"Level 7 must be unique.", "Level x properties required."}));
    EXPECT_EQ(table.getLevel("7")->background, before.background);
    EXPECT_EQ(table.getLevel("x"), nullptr);
    EXPECT_EQ(table.getLevelCount(), 50);

    table.createLevel("51", LevelRecord{});
    const LevelRecord* added = table.getLevel("51");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->background, zindles::COLOR);
    // The default shapes begin with the square, unlike level 1, which lists the circle first.
    EXPECT_EQ(added->shapes, (std::vector<std::string>{shapes::SQUARE, shapes::CIRCLE, shapes::TRIANGLE}));
    EXPECT_EQ(added->zindles,
              (std::vector<std::string>{zindles::CHAINS, zindles::SMALL_BALLS, zindles::BULLETS}));
    EXPECT_EQ(table.getLevelCount(), 51);
}

}  // namespace
}  // namespace nz::game
