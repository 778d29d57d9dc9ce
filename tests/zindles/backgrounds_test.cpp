// The backdrops in a level's lowest layer: what each draws, the clouds' drift
// and wrap, the spiral's steps, teardowns that may repeat, and a picture of
// each of the 14.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/display_object.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::display::Image;
using platform::display::Rect;

// Gives null for a null object or one of another type, so a caller can assert on the result. The
// result shares ownership, which lets a test still read isRemoved() after the backdrop has dropped
// its own pointer.
std::shared_ptr<Image> asImage(const std::shared_ptr<platform::display::DisplayObject>& object) {
    return std::dynamic_pointer_cast<Image>(object);
}

TEST(Backdrops, ColourIsTheLevelsOrTheSettingsRectangleOverTheContent) {
    struct Case {
        std::optional<LevelColor> color;
        int r, g, b;
    };
    // With no level colour the settings' 7, 59, 157 must come through; a set colour replaces it
    // whole. Each case gets its own bench, so neither sees the other's rectangle.
    for (const Case& c : {Case{std::nullopt, 7, 59, 157}, Case{LevelColor{255, 0, 0}, 255, 0, 0}}) {
        KindBench bench;
        bench.stage().backdrop.backgroundColor = c.color;
        bench.backdrop(COLOR).createScene(bench.stage());
        auto rect = std::dynamic_pointer_cast<Rect>(bench.stage().backdrop.backgroundScene);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->parent(), bench.level->gameGroup.get());
        auto box = rect->contentBounds();
        EXPECT_DOUBLE_EQ(box.xMin, 0);
        EXPECT_DOUBLE_EQ(box.yMin, 0);
        EXPECT_DOUBLE_EQ(box.width(), 320);
        EXPECT_DOUBLE_EQ(box.height(), 480);
        EXPECT_EQ(rect->fill, platform::display::Color::rgb255(c.r, c.g, c.b));
        bench.backdrop(COLOR).removeScene(bench.stage());
        EXPECT_TRUE(rect->isRemoved());
        EXPECT_EQ(bench.stage().backdrop.backgroundScene, nullptr);
        // The second removal meets a null backgroundScene and must leave the group as empty as the
        // first did.
        bench.backdrop(COLOR).removeScene(bench.stage());
        EXPECT_EQ(bench.level->gameGroup->numChildren(), 0u);
    }
}

TEST(Backdrops, PicturesAreMaskedAtFourFifthsAndOnlyImagesTakeTheLevelsPicture) {
    struct Case {
        const char* id;
        bool levelPicture;  // backgroundImage set
        const char* path;
        bool masked;
        // A side of 0 stands for a picture stretched to the 320 by 480 screen; another value is
        // the edge of a square before scaling.
        double side, scale;
    };
    // IMAGE5 and ROTATING_IMAGE2 both get a level picture: the first must show it, the second must
    // keep its own spiral2.jpg.
    const Case cases[] = {
        {IMAGE3, false, "images/backgrounds/background3.png", true, 0, 1},
        {IMAGE5, true, "images/backgrounds/background1.png", true, 0, 1},
        {ROTATING_IMAGE1, false, "images/backgrounds/spiral.jpg", false, 480, 1.21},
        {ROTATING_IMAGE2, true, "images/backgrounds/spiral2.jpg", false, 480, 1.21},
        {ROTATING_IMAGE4, false, "images/backgrounds/spiral4.jpg", false, 480, 1.21},
    };
    for (const Case& c : cases) {
        KindBench bench;
        if (c.levelPicture) bench.stage().backdrop.backgroundImage = "images/backgrounds/background1.png";
        bench.backdrop(c.id).createScene(bench.stage());
        auto picture = asImage(bench.stage().backdrop.backgroundScene);
        ASSERT_NE(picture, nullptr) << c.id;
        EXPECT_EQ(picture->path(), c.path) << c.id;
        EXPECT_TRUE(picture->isValid()) << c.id;
        EXPECT_DOUBLE_EQ(picture->alpha, 0.8);
        EXPECT_DOUBLE_EQ(picture->x, 160);
        EXPECT_DOUBLE_EQ(picture->y, 240);
        // width() leaves the scale out: a spiral reports 480 although at 1.21 it spans 580.8
        // points, so the scale has its own check below.
        EXPECT_DOUBLE_EQ(picture->width(), c.side != 0 ? c.side : 320) << c.id;
        EXPECT_DOUBLE_EQ(picture->height(), c.side != 0 ? c.side : 480) << c.id;
        EXPECT_DOUBLE_EQ(picture->xScale, c.scale);
        EXPECT_DOUBLE_EQ(picture->yScale, c.scale);
        EXPECT_EQ(!picture->mask().empty(), c.masked) << c.id;
        if (c.masked) {
            EXPECT_EQ(std::filesystem::path(picture->mask()).filename(), "mask.png");
            EXPECT_TRUE(std::filesystem::exists(picture->mask()));
        }
        bench.backdrop(c.id).removeScene(bench.stage());
        bench.backdrop(c.id).removeScene(bench.stage());
        EXPECT_TRUE(picture->isRemoved());
        EXPECT_EQ(bench.level->gameGroup->numChildren(), 0u);
    }
}

// If removal took nothing away, three picks would pile up 15 children. A drift listener left
// behind would move the clouds twice per frame, which the distance check further down would catch.
TEST(Backdrops, CloudsRebuiltAtEveryPickLeaveOneSkyFourCloudsAndOneDrift) {
    KindBench bench;
    auto& clouds = bench.backdrop(CLOUDS);
    for (int pick = 0; pick < 3; ++pick) {
        clouds.removeScene(bench.stage());
        clouds.createScene(bench.stage());
        bench.harness.runFor(1000);
    }
    EXPECT_EQ(bench.level->gameGroup->numChildren(), 5u);
    ASSERT_EQ(bench.stage().backdrop.clouds.size(), 4u);
    EXPECT_EQ(bench.level->gameGroup->child(0), bench.stage().backdrop.square);
    EXPECT_EQ(bench.stage().backdrop.square->fill, platform::display::Color::rgb255(50, 92, 174));

    // Placed from their bottom centre, then a second of drift: 30, 20, 20 and 34 points a second.
    clouds.removeScene(bench.stage());
    // Built afresh so that the starting places can be read exactly, before a frame has moved the
    // clouds.
    clouds.createScene(bench.stage());
    struct Start {
        const char* picture;
        double w, x, bottom;
    };
    const Start starts[] = {{"images/backgrounds/smallcloud.png", 46, 20, 216},
                            {"images/backgrounds/largecloud.png", 70, 220, 120},
                            {"images/backgrounds/largecloud.png", 70, 320, 240},
                            {"images/backgrounds/smallcloud.png", 46, 400, 360}};
    const double speeds[] = {30, 20, 20, 34};
    for (std::size_t i = 0; i < 4; ++i) {
        auto cloud = asImage(bench.stage().backdrop.clouds[i].object);
        EXPECT_EQ(cloud->path(), starts[i].picture);
        EXPECT_DOUBLE_EQ(cloud->x, starts[i].x);
        EXPECT_DOUBLE_EQ(cloud->contentBounds().yMax, starts[i].bottom);
        EXPECT_DOUBLE_EQ(cloud->width(), starts[i].w);
    }
    // The time is read from the clock because runFor need not last exactly 1000 ms. One frame more
    // would carry the fourth cloud about 0.57 points further (34 / 60), far outside the tolerance
    // of 1e-6.
    const double t0 = bench.runtime().time().now();
    bench.harness.runFor(1000);
    const double elapsed = bench.runtime().time().now() - t0;
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(bench.stage().backdrop.clouds[i].object->x, starts[i].x - speeds[i] * elapsed / 1000, 1e-6) << i;
    clouds.removeScene(bench.stage());
    clouds.removeScene(bench.stage());
    EXPECT_EQ(bench.level->gameGroup->numChildren(), 0u);
    EXPECT_TRUE(bench.stage().backdrop.clouds.empty());
    EXPECT_FALSE(bench.stage().backdrop.backgroundGameLoop.isActive());
}

// A cloud wraps once x is strictly below minus its width: -46 for the small one, -70 for the large
// one. The test sets x just short of each limit and lets a single frame decide.
TEST(Backdrops, ACloudWhollyPastTheLeftEdgeComesInAgainFromTheRight) {
    KindBench bench;
    bench.backdrop(CLOUDS).createScene(bench.stage());
    bench.harness.step();
    auto& small = *bench.stage().backdrop.clouds[0].object;
    auto& large = *bench.stage().backdrop.clouds[1].object;
    // One frame moves a small cloud 0.5 points and a large one 0.33.
    small.x = -45.9;  // falls to -46.4: past the edge
    large.x = -69.5;  // falls to -69.83: its right edge still at 0.17
    bench.harness.step();
    // The wrap adds 412 to where the cloud is instead of setting a fixed place, so the 0.4 points
    // of overshoot survive: -46.4 becomes 365.6, beyond the right edge at 320.
    EXPECT_NEAR(small.x, -46.4 + 412, 1e-6);
    EXPECT_NEAR(large.x, -69.5 - 1.0 / 3, 1e-6);
    small.x = -45.5;  // falls to -46: its right edge just on 0, it stays
    bench.harness.step();
    EXPECT_NEAR(small.x, -46, 1e-6);
}

TEST(Backdrops, SpiralTurnsADegreeEveryFewFramesAndStepsFrom359ToZero) {
    KindBench bench;
    bench.backdrop(ROTATING_IMAGE3).createScene(bench.stage());
    auto& spiral = *bench.stage().backdrop.backgroundScene;
    bench.harness.step(3);  // 50 ms: no step yet (the test is strictly more than 50)
    EXPECT_DOUBLE_EQ(spiral.rotation, 0);
    // The fourth frame, at 66.7 ms, is the first past 50 ms and starts the step; the fifth gives
    // its tween time to arrive at a whole degree.
    bench.harness.step(2);
    EXPECT_DOUBLE_EQ(spiral.rotation, 1);
    bench.harness.runFor(1000);
    // The spiral already stands at 1. A step every fourth frame adds 15 in a second and makes 16,
    // while one every 50 ms would add 20 and make 21, so the range allows for either pace.
    EXPECT_GE(spiral.rotation, 15);
    EXPECT_LE(spiral.rotation, 21);
    EXPECT_DOUBLE_EQ(spiral.rotation, std::floor(spiral.rotation));  // each step's tween ends within a frame

    // Five frames last about 83 ms, long enough for a step to fall due. It must land on 0, not on
    // 360, or the angle would grow without end.
    spiral.rotation = 359;
    bench.harness.step(5);
    EXPECT_DOUBLE_EQ(spiral.rotation, 0);

    bench.backdrop(ROTATING_IMAGE3).removeScene(bench.stage());
    bench.backdrop(ROTATING_IMAGE3).removeScene(bench.stage());
    EXPECT_FALSE(bench.stage().backdrop.backgroundGameLoop.isActive());
    EXPECT_EQ(bench.level->gameGroup->numChildren(), 0u);
}

TEST(Backdrops, TurningSpiralCoversTheWholeScreenAtEveryAngle) {
    KindBench bench;
    bench.backdrop(ROTATING_IMAGE1).createScene(bench.stage());
    auto& spiral = *bench.stage().backdrop.backgroundScene;
    const platform::display::Point corners[] = {{0, 0}, {320, 0}, {320, 480}, {0, 480}};
    for (int angle = 0; angle < 360; ++angle) {
        spiral.rotation = angle;
        // contentToLocal undoes the rotation and the scale, so the check is against a plain
        // upright box. Four corners are enough: the picture is convex, so holding them means
        // holding the whole screen.
        for (const auto& corner : corners)
            EXPECT_TRUE(spiral.localBounds().contains(spiral.contentToLocal(corner)))
                << angle << " degrees, corner " << corner.x << "," << corner.y;
    }
}

TEST(Backdrops, AnimationsRunWhileTheLevelIsPausedOrOver) {
    KindBench bench;
    bench.level->gameIsActive = false;
    bench.physics().pause();
    bench.backdrop(CLOUDS).createScene(bench.stage());
    bench.harness.runFor(500);
    // The first cloud starts at 20 and drifts about 15 points in half a second. Driven by physics
    // or held back by gameIsActive, it would still be at 20.
    EXPECT_LT(bench.stage().backdrop.clouds[0].object->x, 20);
}

// Writes each backdrop as it shows in a level into "screens/" of the working
// folder, for a person to look at.
TEST(Backdrops, ScreenshotOfEachBackdrop) {
    const auto folder = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(folder);
    KindBench bench;
    for (const auto& id : bench.zindles().backgrounds().names()) {
        auto& backdrop = bench.backdrop(id);
        backdrop.createScene(bench.stage());
        // Two seconds let clouds and spirals move away from their starting state before the
        // picture is taken.
        bench.harness.runFor(2000);
        EXPECT_TRUE(bench.harness.screenshot(folder / ("backdrop_" + id + ".png"))) << id;
        backdrop.removeScene(bench.stage());
        // One bench serves all the backdrops, so a leftover here would show up in the next one's
        // picture.
        EXPECT_EQ(bench.level->gameGroup->numChildren(), 0u) << id;
    }
}

}  // namespace
}  // namespace nz::zindles::testing
