// Sprite sheets and sprites on the virtual frame clock: frames cut from the
// image, sequences played once or looped, pause, and removed sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/headless/harness.h"
#include "platform/sprites/sprites.h"

using namespace nz::platform;
namespace nzt = nz::platform::headless;

namespace {

// A resource folder holding the build's explosion sheet alone, at 1x: 30
// frames of 93 x 100, six to a row.
struct SheetFolder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("nz-sprites-" + std::to_string(std::random_device{}()));
    SheetFolder() {
        std::filesystem::create_directories(dir / "images");
        std::filesystem::copy_file(nzt::Harness::builtResources() / "images/levels/explosion.png",
                                   dir / "images/explosion.png");
    }
    ~SheetFolder() { std::filesystem::remove_all(dir); }
};

struct SpriteStage {
    SheetFolder folder;
    nzt::Harness h{{.resourceDir = folder.dir}};
    std::shared_ptr<sprites::SpriteSheet> sheet =
        sprites::SpriteSheet::load(h.runtime().display(), "images/explosion.png", 93, 100);
    std::shared_ptr<sprites::SpriteSet> set = std::make_shared<sprites::SpriteSet>(sheet, 1, 30);
    std::shared_ptr<sprites::Sprite> sprite;

    SpriteStage() {
        set->add("explosion", 1, 30, 1000, 1);
        set->add(sprites::Sequence{.name = "flicker", .frames = {3, 1}, .time = 100});
        sprite = sprites::newSprite(h.runtime().display(), h.runtime().time(), set);
    }
};

}  // namespace

TEST(Sprites, SheetIsCutRowByRowAtTheFrameSize) {
    SpriteStage s;
    EXPECT_EQ(s.sheet->frameCount(), 30);
    auto f8 = s.sheet->frame(8);  // second row, second column
    EXPECT_EQ(f8.x, 93);
    EXPECT_EQ(f8.y, 100);
    EXPECT_EQ(f8.w, 93);
    EXPECT_EQ(f8.h, 100);
    EXPECT_EQ(s.sprite->width(), 93);
    EXPECT_EQ(s.sprite->height(), 100);
    EXPECT_EQ(s.sprite->frame()->x, 0);  // shows frame 1 before anything plays
}

TEST(Sprites, SequencePlayedOnceAdvancesWithTheClockAndStopsOnItsLastFrame) {
    SpriteStage s;
    int ended = 0;
    s.sprite->setEndListener([&] { ++ended; });
    s.sprite->prepare("explosion");
    s.sprite->play();
    EXPECT_TRUE(s.sprite->isPlaying());
    // 30 frames in 1000 ms: a frame every 33.3 ms, two frames of the game each.
    struct Check {
        int gameFrames;
        int spriteFrame;
    };
    int played = 0;
    for (Check c : {Check{1, 1}, Check{2, 2}, Check{30, 16}, Check{59, 30}}) {
        s.h.step(c.gameFrames - played);
        played = c.gameFrames;
        EXPECT_EQ(s.sprite->currentFrame(), c.spriteFrame) << "after " << c.gameFrames << " frames";
    }
    EXPECT_EQ(ended, 0);
    s.h.step(1);  // one pass of 1000 ms is over
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s.sprite->isPlaying());
    EXPECT_EQ(s.sprite->currentFrame(), 30);
    EXPECT_EQ(s.sprite->frame()->x, 93 * 5);
    EXPECT_EQ(s.sprite->frame()->y, 100 * 4);
    s.h.step(30);
    EXPECT_EQ(ended, 1);

    s.sprite->play();  // a finished sequence starts over
    s.h.step(1);
    EXPECT_EQ(s.sprite->currentFrame(), 1);
}

TEST(Sprites, LoopingSequenceWithItsOwnFrameListKeepsGoingAndPauseHoldsIt) {
    SpriteStage s;
    s.sprite->prepare("flicker");  // frames 3 then 1 of the set, 50 ms each
    EXPECT_EQ(s.sprite->frame()->x, 93 * 2);
    s.sprite->play();
    s.h.step(3);  // 50 ms
    EXPECT_EQ(s.sprite->currentFrame(), 2);
    EXPECT_EQ(s.sprite->frame()->x, 0);
    s.h.step(3);  // 100 ms: round again
    EXPECT_EQ(s.sprite->currentFrame(), 1);
    s.sprite->pause();
    s.h.step(9);
    EXPECT_EQ(s.sprite->currentFrame(), 1);
    s.sprite->play();  // goes on from where it stood
    s.h.step(3);
    EXPECT_EQ(s.sprite->currentFrame(), 2);
}

TEST(Sprites, RemovedSpriteDoesNothing) {
    SpriteStage s;
    s.sprite->prepare("explosion");
    s.sprite->play();
    s.h.step(10);
    int at = s.sprite->currentFrame();
    s.sprite->removeSelf();
    EXPECT_FALSE(s.sprite->isPlaying());
    s.sprite->play();
    s.sprite->prepare("flicker");
    s.h.step(10);
    EXPECT_EQ(s.sprite->currentFrame(), at);
    EXPECT_EQ(s.sprite->sequence(), "explosion");
}

TEST(Sprites, MissingSheetGivesOneLineAndSpritesThatStillPlay) {
    SpriteStage s;
    auto missing = sprites::SpriteSheet::load(s.h.runtime().display(), "images/nothing.png", 10, 10, 4);
    EXPECT_EQ(missing->frameCount(), 4);
    EXPECT_TRUE(s.h.runtime().console().contains("Sprite sheet not found: images/nothing.png"));
    auto set = std::make_shared<sprites::SpriteSet>(missing, 1, 4);
    set->add("all", 1, 4, 100, 0);
    auto sprite = sprites::newSprite(s.h.runtime().display(), s.h.runtime().time(), set);
    EXPECT_FALSE(sprite->isValid());
    sprite->prepare("all");
    sprite->play();
    s.h.step(3);
    EXPECT_EQ(sprite->currentFrame(), 3);
}
