// The first level's help overlay: it opens on every start of level 1, takes
// every touch while it shows, steps with its Next button, then sends the hand
// over the toolbar; the rotation hand follows ten seconds after the first pick.
#include <gtest/gtest.h>

#include "game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/textfx/textfx.h"
#include "platform/widgets/button.h"

namespace nz::game::testing {
namespace {

// Presses the overlay's own Next button once. The button is fetched again on every call and tapped
// wherever it stands then, because the pages move it, for example from y 144 on opening to y 279
// on the following page.
void next(TestGame& g) {
    auto button = g.level().helpOverlay().objects().next;
    g.tapOn(*button);
}

TEST(Help, LevelOneOpensTheOverlayWritesTheFileAndLetsNothingBelowRespond) {
    TestGame g;
    g.open("level1");
    auto& level = g.level();
    EXPECT_EQ(g.file("help.dat"), "1");
    EXPECT_TRUE(level.helpOverlay().objects().background->isVisible);
    EXPECT_TRUE(level.helpOverlay().objects().bubble->isVisible);
    EXPECT_FALSE(level.toolbar().group()->isVisible);
    EXPECT_EQ(level.helpOverlay().objects().text->text(), upper(g.foundation->lookup("help_text0")));
    EXPECT_DOUBLE_EQ(level.helpOverlay().objects().next->y, 144);

    // Both ways of playing are tried under the overlay: a tap on the first tool and a drag across
    // the play area. The absence of a zindle and the unchanged rotation show that neither touch
    // got through.
    g.harness.runFor(600);
    g.harness.tap(TestGame::toolPoint(0).x, TestGame::toolPoint(0).y);
    g.harness.drag(210, 240, 160, 300, 200);
    EXPECT_TRUE(level.zindle().empty());
    EXPECT_NEAR(level.hiddenObject().target()->rotation, level.hiddenObject().rotate()->rotation, 1e-4);

    // What one press of Next must lead to: the text's key, the places of the bubble and the
    // button, and whether the toolbar and the shape are showing.
    struct Step {
        const char* key;
        double bubbleX, bubbleY, nextX, nextY;
        bool toolbar, shape;
    };
    // The texts run 1, 2, 5, 4, so the page order is not the order of the key numbers. help_text0
    // was on view at opening, which leaves four presses for these rows. The toolbar shows on the
    // first of them and must be hidden again by the second.
    const Step steps[] = {{"help_text1", 160, 215, 160, 279, true, false},
                          {"help_text2", 160, 130, 160, 158, false, true},
                          {"help_text5", 110, 290, 110, 319, false, false},
                          {"help_text4", 210, 290, 210, 319, false, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        next(g);
        EXPECT_EQ(level.helpOverlay().objects().text->text(), upper(g.foundation->lookup(s.key)));
        EXPECT_DOUBLE_EQ(level.helpOverlay().objects().bubble->x, s.bubbleX);
        EXPECT_DOUBLE_EQ(level.helpOverlay().objects().bubble->y, s.bubbleY);
        EXPECT_DOUBLE_EQ(level.helpOverlay().objects().next->x, s.nextX);
        EXPECT_DOUBLE_EQ(level.helpOverlay().objects().next->y, s.nextY);
        EXPECT_EQ(level.toolbar().group()->isVisible, s.toolbar);
        EXPECT_EQ(level.helpOverlay().objects().shape->isVisible, s.shape);
    }
    EXPECT_EQ(level.helpOverlay().objects().next->label()->text(), "START");
    // This is the fifth press, made on the button while it reads START. It brings the step to 5
    // and closes the overlay.
    next(g);
    EXPECT_EQ(level.helpOverlay().step(), 5);
    EXPECT_FALSE(level.helpOverlay().objects().background->isVisible);
    EXPECT_FALSE(level.helpOverlay().objects().next->isVisible);
    EXPECT_TRUE(level.toolbar().group()->isVisible);
    // Four presses in the loop and one on START make five, matching the five logged events.
    EXPECT_EQ(std::count(g.events().begin(), g.events().end(), "level1.help"), 5);

    // The hand walks over the three toolbar buttons, a second at each.
    g.harness.runFor(250);
    EXPECT_TRUE(level.helpOverlay().objects().hand->isVisible);
    EXPECT_DOUBLE_EQ(level.helpOverlay().objects().hand->x, 100);
    g.harness.runFor(1000);
    EXPECT_DOUBLE_EQ(level.helpOverlay().objects().hand->x, 180);
    g.harness.runFor(1000);
    EXPECT_DOUBLE_EQ(level.helpOverlay().objects().hand->x, 260);
    g.harness.runFor(1000);
    EXPECT_FALSE(level.helpOverlay().objects().hand->isVisible);

    // Ten seconds after the first pick the hand shows how to turn the object.
    g.pick(0);
    EXPECT_FALSE(level.zindle().empty());
    // The two looks, at 9800 ms and 10200 ms of waiting, stand on either side of the ten-second
    // mark.
    g.harness.runFor(9800);
    EXPECT_FALSE(level.helpOverlay().objects().hand->isVisible);
    g.harness.runFor(400);
    EXPECT_TRUE(level.helpOverlay().objects().hand->isVisible);
    EXPECT_NEAR(level.helpOverlay().objects().hand->x, level.hiddenObject().rotate()->x + 30, 5);  // it has just set off
}

TEST(Help, ATouchOnThePlayAreaCancelsTheRotationHandAndOtherLevelsHaveNoOverlay) {
    TestGame g;
    g.open("level1");
    // Four pages and START have to be passed first, since the overlay would otherwise take the
    // touch meant for the tool.
    for (int i = 0; i < 5; ++i) next(g);
    g.pick(0);
    g.harness.runFor(2000);
    g.harness.tap(160, 240);
    // The waits add up to 11 seconds after the pick, beyond the ten-second mark, so a hidden hand
    // means it was cancelled and not merely that it is still to come.
    g.harness.runFor(9000);
    EXPECT_FALSE(g.level().helpOverlay().objects().hand->isVisible);

    // A second game is used because the first already holds the help.dat that level 1 wrote.
    TestGame other;
    other.open("level2");
    EXPECT_FALSE(other.level().helpOverlay().objects().background->isVisible);
    EXPECT_FALSE(other.file("help.dat"));
}

}  // namespace
}  // namespace nz::game::testing
