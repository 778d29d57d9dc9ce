// The two bars: the toolbar's slides and tab, the candidates' shuffle and
// icon intro, and what a pick does the first time and every time.
#include <set>

#include <gtest/gtest.h>

#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "shapes/shape_ids.h"

namespace nz::game::testing {
namespace {

// Looks only at the button's direct children, in child order, and takes the images whose path
// contains "-icon". The pointers do not own the images, so fetch them again after anything that
// may remove children.
std::vector<const platform::display::Image*> icons(const platform::display::Group& button) {
    std::vector<const platform::display::Image*> out;
    for (const auto& child : button.children())
        if (auto* image = dynamic_cast<const platform::display::Image*>(child.get());
            image != nullptr && image->path().find("-icon") != std::string::npos)
            out.push_back(image);
    return out;
}

TEST(Toolbar, OpensAtTheStartClosesAtAPickToItsStripAndTheTabTogglesIt) {
    TestGame g;
    g.open("level2");
    auto& level = g.level();
    // The tolerance of 1 allows for a slide that has already begun to move.
    EXPECT_NEAR(level.toolbar().group()->y, -180, 1) << "built hidden above the screen, starting to slide";
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(level.toolbar().group()->y, 0);
    EXPECT_DOUBLE_EQ(level.candidateBar().group()->y, 480 - 145 + 25);
    EXPECT_DOUBLE_EQ(level.pauseMenuButton()->y, 480 - 145);

    g.pick(0);
    g.harness.runFor(600);
    // -180 + 35 + 50 = -95, the same value closedY() must give below.
    EXPECT_DOUBLE_EQ(level.toolbar().group()->y, -180 + 35 + 50) << "the advert strip's 50 points and the tab stay";
    EXPECT_DOUBLE_EQ(level.toolbar().closedY(), -95);
    EXPECT_TRUE(level.scoreText()->isVisible);
    EXPECT_FALSE(level.toolbar().tabPressed());

    // The tab's middle moves with the bar: closed it is at -95 + 145 + 17.5 = 67.5, open at 162.5,
    // which is why the second tap goes elsewhere.
    const double tabY = level.toolbar().closedY() + 145 + 17.5;
    g.harness.tap(160, tabY);
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(level.toolbar().group()->y, 0);
    EXPECT_FALSE(level.scoreText()->isVisible) << "the clock hides while the toolbar is open";
    g.harness.tap(160, 145 + 17.5);
    g.harness.runFor(600);
    EXPECT_DOUBLE_EQ(level.toolbar().group()->y, -95);

    // The closed tab pulses after 15 s.
    g.harness.runFor(15250);
    // The two runs since the closing tap add up to 15,850 ms, which lands inside the pulse; 800 ms
    // later the tab must be fully opaque again.
    EXPECT_LT(level.toolbar().tab()->alpha, 1);
    g.harness.runFor(800);
    EXPECT_DOUBLE_EQ(level.toolbar().tab()->alpha, 1);
}

TEST(Toolbar, TheCandidatesAreShuffledInPlaceAndEachButtonEndsItsIntroOnItsOwnIcon) {
    TestGame g;
    // A reference, not a copy: the shuffle reorders the level's own record, and the checks below
    // must see the new order.
    auto& record = *g.game->levels().getLevel("9");
    const std::set<std::string> before(record.shapes.begin(), record.shapes.end());
    g.open("level9");
    auto& level = g.level();
    // Sets ignore order, so this proves that no shape was lost or added, not that the order
    // changed.
    EXPECT_EQ(std::set<std::string>(record.shapes.begin(), record.shapes.end()), before);
    ASSERT_EQ(level.candidateBar().buttons().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(level.candidateBar().buttons()[i].shape, record.shapes[i]);

    auto first = icons(*level.candidateBar().buttons()[0].button);
    // Three intro icons come first and the button's own icon last, so at the start index 0 is
    // visible and index 3 is not.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0]->alpha, 1);
    EXPECT_EQ(first[3]->alpha, 0);
    g.harness.runFor(1300);
    for (std::size_t i = 0; i < 3; ++i) {
        // Fetched anew, because the intro icons found before are no longer in the button.
        auto shown = icons(*level.candidateBar().buttons()[i].button);
        ASSERT_EQ(shown.size(), 1u) << "the three intro icons are gone";
        EXPECT_EQ(shown[0]->path(), shapes::getShapeIconImage(record.shapes[i]));
        EXPECT_EQ(shown[0]->alpha, 1);
        // The turn is between 1 and 360, never 0, which sets level 9 apart from level 1 below,
        // where every icon must stand upright.
        EXPECT_GE(shown[0]->rotation, 1);
        EXPECT_LE(shown[0]->rotation, 360);
    }

    TestGame upright;
    upright.open("level1");
    for (const auto& b : upright.level().candidateBar().buttons())
        for (const auto* icon : icons(*b.button)) EXPECT_EQ(icon->rotation, 0);
}

TEST(Toolbar, OnlyTheFirstPickStartsTheClockAndHintsAndEveryPickRebuildsTheKind) {
    TestGame g;
    // The fake kind counts its builds and teardowns, and with no drops no ball falls to strike the
    // object.
    g.game->levels().getLevel("2")->zindles[1] = kFakeDrop;
    g.drops = {};
    g.open("level2");
    auto& level = g.level();
    g.pick(1);
    EXPECT_EQ(g.fakeBuilds, 1);
    EXPECT_EQ(g.fakeTeardowns, 0);
    EXPECT_TRUE(level.hintLines().showing());
    const auto started = level.clock().startTime();
    // Time has to pass here: a clock wrongly restarted by the second pick would then hold a later
    // start time than the one kept above.
    g.harness.runFor(3000);
    EXPECT_TRUE(g.sawEvent("level2.zindle.fakedrop"));

    g.reopenToolbarAndPick(1);
    // Picking the same kind again is no shortcut: the running one is torn down and a new one
    // built, giving 2 builds and 1 teardown.
    EXPECT_EQ(g.fakeBuilds, 2);
    EXPECT_EQ(g.fakeTeardowns, 1);
    EXPECT_EQ(level.clock().startTime(), started);
    EXPECT_TRUE(level.hintLines().showing());
    EXPECT_DOUBLE_EQ(level.hiddenObject().target()->y, 240);

    // Changing to the rope tears down the second fake, so the count reaches 2 and the wrong guess
    // that ends the game must not raise it again.
    g.reopenToolbarAndPick(0);
    EXPECT_EQ(level.zindle(), zindles::ROPE);
    EXPECT_EQ(g.fakeTeardowns, 2);
    g.tapCandidate(g.wrongIndex());
    EXPECT_EQ(g.fakeTeardowns, 2) << "the fake kind was already dropped";
    EXPECT_EQ(g.runtime().physics().bodyCount(), 2u) << "the rope went with the game over";
}

}  // namespace
}  // namespace nz::game::testing
