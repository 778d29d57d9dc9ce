// The four jointed kinds in a level laid out for play: what each builds, how
// it strikes the hidden object, its drags and waves, and teardowns that leave
// nothing behind however often they run.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/settings.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/alerts.h"
#include "zindles/jointed.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::display::TouchPhase;

constexpr double kFrame = platform::Runtime::kFrameMs;

// [teardown]
TEST(JointedKinds, TeardownTwiceLeavesNoBodyJointTimerOrHook) {
    for (const char* id : {PISTON, CHAINS, ROPE, BROKEN_CHAIN}) {
        KindBench bench;
        auto& physics = bench.physics();
        expectTornDownTwice(bench, id,
                            {.ms = 7000,  // ROPE and BROKEN_CHAIN have laid a second wave
                             .settleFrames = 40,  // fading links finish and leave
                             .inPlay =
                                 [&] {
                                     EXPECT_GT(physics.jointCount(), 0u) << id;
                                     EXPECT_FALSE(isDefault(bench.stage().hooks.handleTargetCollision)) << id;
                                 },
                             .afterEach =
                                 [&](int run) {
                                     EXPECT_EQ(physics.jointCount(), 0u) << id << " run " << run;
                                     EXPECT_TRUE(isDefault(bench.stage().hooks.handleTargetCollisionSound)) << id;
                                     EXPECT_FALSE(bench.inPlay().targetHitSound);
                                 }});
        EXPECT_TRUE(physics.isRunning()) << id;
        EXPECT_EQ(bench.runtime().input().focus(), nullptr) << id;
    }
}

TEST(JointedKinds, EachStrikesTheHiddenObjectAndSoundsItsHit) {
    expectEachStrikesAndSounds({{PISTON, "arrp", 9.8}, {CHAINS, "metal", 7}, {ROPE, "tear", 9.8},
                                {BROKEN_CHAIN, "metal", 1.5}},
                               4000, /*reachesFloor=*/false);
}

// [PISTON]
struct PistonBench : KindBench {
    PistonBench() { pick(PISTON); }
    std::shared_ptr<platform::display::Image> pillar() { return imagesOf("images/levels/pillar.png").at(0); }
    std::shared_ptr<platform::display::Image> support() { return imagesOf("images/ui/levelbtn.png").at(0); }
};

TEST(Piston, PillarHangsUnderItsSupportAndComesToRestOnTheObject) {
    PistonBench bench;
    auto pillar = bench.pillar();
    auto support = bench.support();
    EXPECT_DOUBLE_EQ(support->x, 160);
    EXPECT_DOUBLE_EQ(support->y, -105);
    EXPECT_DOUBLE_EQ(support->contentBounds().yMax, -55);
    EXPECT_DOUBLE_EQ(pillar->contentBounds().yMin, -5);
    EXPECT_TRUE(bench.physics().body(*support).isSensor());

    bench.harness.runFor(2000);
    // Its foot started inside the object, which pushed it out on top: the first strike.
    EXPECT_FALSE(bench.strikes.empty());
    EXPECT_NEAR(pillar->y, 180, 2);
    EXPECT_NEAR(pillar->x, 160, 0.5);
    EXPECT_NEAR(pillar->rotation, 0, 0.01);
}

TEST(Piston, DragPausesTheWorldAndStopsTheFootOnTheFloor) {
    PistonBench bench;
    bench.harness.runFor(1000);
    auto pillar = bench.pillar();
    auto ball = bench.sentinel(300, 20);
    const double footBefore = pillar->y;

    bench.harness.touch(TouchPhase::Began, 160, footBefore - 100);
    EXPECT_TRUE(bench.physics().isPaused());
    EXPECT_EQ(bench.runtime().input().focus(), pillar);
    bench.harness.touch(TouchPhase::Moved, 60, 700);  // far below the screen
    EXPECT_DOUBLE_EQ(pillar->y, 480);
    EXPECT_DOUBLE_EQ(pillar->x, 60);
    EXPECT_DOUBLE_EQ(bench.support()->x, 60);
    bench.harness.step(30);
    EXPECT_DOUBLE_EQ(ball->y, 20);  // nothing in the world moves
    EXPECT_DOUBLE_EQ(pillar->y, 480);

    bench.harness.touch(TouchPhase::Moved, 320, 300);  // at the edge: moves nothing
    EXPECT_DOUBLE_EQ(pillar->x, 60);
    EXPECT_DOUBLE_EQ(pillar->y, 480);

    bench.harness.touch(TouchPhase::Ended, 60, 300);  // back above the floor: the drag's offset holds
    EXPECT_NEAR(pillar->y, 300 + 100, 0.5);          // (the world stepped once since)
    EXPECT_FALSE(bench.physics().isPaused());
    EXPECT_EQ(bench.runtime().input().focus(), nullptr);
    bench.harness.step(10);
    EXPECT_GT(ball->y, 20);
    EXPECT_NEAR(pillar->x, 60, 0.5);  // the slide now runs down x 60
}

TEST(Piston, CancelledDragLetsTheWorldMoveAgain) {
    PistonBench bench;
    bench.harness.runFor(1000);
    auto pillar = bench.pillar();
    auto ball = bench.sentinel(300, 20);

    bench.harness.touch(TouchPhase::Began, 160, 120);
    bench.harness.touch(TouchPhase::Moved, 250, 60);
    ASSERT_TRUE(bench.physics().isPaused());
    // An alert comes up mid-drag and cancels the touch.
    bench.runtime().alerts().show("Paused", "", {"OK"}, [](const auto&) {});
    EXPECT_FALSE(bench.physics().isPaused());
    EXPECT_EQ(bench.runtime().input().focus(), nullptr);

    bench.harness.step(20);
    EXPECT_GT(ball->y, 25);           // bodies move again
    EXPECT_GT(pillar->y, 60 + 60.5);  // and the pillar drops from where it was left
    EXPECT_NEAR(pillar->x, 250, 0.5);

    // The next touch elsewhere is not captured by the pillar.
    bench.harness.touch(TouchPhase::Began, 20, 400);
    EXPECT_FALSE(bench.physics().isPaused());
    bench.harness.touch(TouchPhase::Ended, 20, 400);
}

TEST(Piston, TeardownDuringADragResumesTheWorldUnlessTheLevelStoppedPlay) {
    for (bool playing : {true, false}) {
        PistonBench bench;
        bench.harness.step(5);
        auto pillar = bench.pillar();
        bench.harness.touch(TouchPhase::Began, 160, 100);
        ASSERT_TRUE(bench.physics().isPaused());
        bench.level->gameIsActive = playing;  // a game over stops play and pauses the world itself
        bench.kind(PISTON).removeScene(bench.stage());
        EXPECT_EQ(bench.physics().isPaused(), !playing) << playing;
        EXPECT_EQ(bench.runtime().input().focus(), nullptr) << playing;
        EXPECT_TRUE(pillar->isRemoved());
        bench.harness.touch(TouchPhase::Ended, 160, 100);  // the late lift changes nothing
        EXPECT_EQ(bench.physics().isPaused(), !playing) << playing;
    }
}

// [CHAINS]
TEST(Chains, TwoChainsOfFourteenHangFromTheBeamAndFollowItsDrag) {
    KindBench bench;
    bench.pick(CHAINS);
    auto links = bench.imagesOf("images/levels/link.png");
    ASSERT_EQ(links.size(), 28u);
    EXPECT_EQ(bench.physics().jointCount(), 28u);
    EXPECT_DOUBLE_EQ(links[0]->x, 97);
    EXPECT_DOUBLE_EQ(links[0]->y, 136);
    EXPECT_DOUBLE_EQ(links[13]->y, 119 + 17 * 14);
    EXPECT_DOUBLE_EQ(links[14]->x, 225);
    auto beam = bench.imagesOf("images/levels/beam_long.png").at(0);
    EXPECT_DOUBLE_EQ(beam->contentBounds().xMin, 60);
    EXPECT_DOUBLE_EQ(beam->contentBounds().yMin, 100);

    bench.harness.runFor(500);
    EXPECT_NEAR(links[27]->y, 119 + 17 * 14, 6);  // the chains hang, held by the beam

    // Off-centre: the finger's offset from the beam's centre is kept.
    bench.harness.touch(TouchPhase::Began, 200, 110);
    EXPECT_TRUE(bench.physics().isRunning());  // the world keeps running
    bench.harness.touch(TouchPhase::Moved, 250, 300);
    EXPECT_DOUBLE_EQ(beam->x, 210);
    EXPECT_DOUBLE_EQ(beam->y, 100);
    bench.harness.touch(TouchPhase::Moved, 0, 300);
    EXPECT_DOUBLE_EQ(beam->x, 210);
    bench.harness.touch(TouchPhase::Ended, 240, 300);
    EXPECT_DOUBLE_EQ(beam->x, 200);
    EXPECT_EQ(bench.runtime().input().focus(), nullptr);
    bench.harness.runFor(2000);
    EXPECT_NEAR(links[0]->x, 97 + 40, 6);  // the chains swung after it
}

// [ROPE]
TEST(Rope, ThirtySegmentsEverySixSecondsAndEachRopeSoundsTearOnce) {
    KindBench bench;
    bench.pick(ROPE);
    auto first = bench.imagesOf("images/levels/rope.png");
    ASSERT_EQ(first.size(), 30u);
    EXPECT_DOUBLE_EQ(first[0]->x, 15);
    EXPECT_DOUBLE_EQ(first[29]->x, 305);
    EXPECT_DOUBLE_EQ(first[0]->y, -15);
    EXPECT_EQ(bench.physics().jointCount(), 29u);

    bench.harness.runFor(5900);
    EXPECT_GT(bench.strikes.size(), 1u);  // the rope draped over the object
    EXPECT_EQ(bench.playsOf("tear"), 1);

    bench.harness.runFor(200);  // the second rope, laid at 6 s
    auto second = bench.imagesOf("images/levels/rope.png");
    ASSERT_EQ(second.size(), 30u);
    EXPECT_TRUE(first[0]->isRemoved());
    EXPECT_DOUBLE_EQ(first[0]->alpha, 0);
    EXPECT_EQ(bench.physics().jointCount(), 29u);

    bench.harness.runFor(12000 - 6100 + 5900);  // up to 17.9 s: three ropes in all
    EXPECT_EQ(bench.playsOf("tear"), 3);
}

TEST(Rope, RepickBuildsAFreshRopeAndRestartsThePeriod) {
    KindBench bench;
    const ZindleKind& rope = bench.pick(ROPE);
    bench.harness.runFor(4000);
    rope.removeScene(bench.stage());
    bench.pick(ROPE);
    auto fresh = bench.imagesOf("images/levels/rope.png");
    ASSERT_EQ(fresh.size(), 30u);
    EXPECT_DOUBLE_EQ(fresh[0]->y, -15);
    bench.harness.runFor(5000);  // 9 s after the first pick: no wave yet
    EXPECT_FALSE(fresh[0]->isRemoved());
    bench.harness.runFor(1100);
    EXPECT_TRUE(fresh[0]->isRemoved());
}

// [BROKEN_CHAIN]
TEST(BrokenChain, FirstStrikeRemovesOneLinkAndDrawsNoLine) {
    KindBench bench;
    bench.pick(BROKEN_CHAIN);
    auto chain = bench.imagesOf("images/levels/link2.png");
    ASSERT_EQ(chain.size(), 18u);
    EXPECT_DOUBLE_EQ(chain[0]->x, 17);
    EXPECT_DOUBLE_EQ(chain[17]->x, 306);
    EXPECT_EQ(bench.physics().jointCount(), 17u);

    while (bench.targetEvents == 0 && bench.runtime().time().now() < 4900) bench.harness.step();
    ASSERT_GT(bench.targetEvents, 0);
    std::vector<std::shared_ptr<platform::display::Image>> gone;
    for (const auto& link : chain)
        if (link->isRemoved()) gone.push_back(link);
    ASSERT_EQ(gone.size(), 1u);
    // The breaking link is gone before the game layer reads it: no line for it.
    for (const auto& strike : bench.strikes) EXPECT_NE(strike.other.lock(), gone[0]);
    EXPECT_EQ(bench.imagesOf("images/levels/link2.png").size(), 17u);
    EXPECT_LT(bench.physics().jointCount(), 17u);

    bench.harness.runFor(4800 - bench.runtime().time().now());
    EXPECT_EQ(bench.imagesOf("images/levels/link2.png").size(), 17u);  // it breaks once only
    EXPECT_FALSE(bench.strikes.empty());  // the two pieces still strike and draw lines
}

TEST(BrokenChain, EveryFiveSecondsTheOldChainFadesAndANewOneIsBuilt) {
    KindBench bench;
    bench.pick(BROKEN_CHAIN);
    auto old = bench.imagesOf("images/levels/link2.png");
    bench.harness.runFor(5000 + kFrame);
    auto now = bench.imagesOf("images/levels/link2.png");
    std::size_t fresh = 0;
    for (const auto& link : now)
        if (std::find(old.begin(), old.end(), link) == old.end()) ++fresh;
    EXPECT_EQ(fresh, 18u);
    ASSERT_FALSE(old[0]->isRemoved());  // still fading, still a body
    EXPECT_LT(old[0]->alpha, 1);
    EXPECT_TRUE(bench.physics().body(*old[0]));

    // The new chain, just laid, has not struck yet: its first striker breaks
    // it, and that may be an old link still fading. What is no link never goes.
    auto& level = *bench.level;
    auto strikeBy = [&](const std::shared_ptr<platform::display::DisplayObject>& other) {
        level.stage().hooks.handleTargetCollision(level.stage(), CollisionEvent{CollisionPhase::Began, level.target, other, 0, 0});
    };
    strikeBy(level.rotate);
    EXPECT_FALSE(level.rotate->isRemoved());
    strikeBy(old[0]);
    EXPECT_TRUE(old[0]->isRemoved());
    strikeBy(now.back());  // the chain has broken: no second link goes
    EXPECT_FALSE(now.back()->isRemoved());
    bench.harness.runFor(600);
    for (const auto& link : old) EXPECT_TRUE(link->isRemoved());
}

}  // namespace
}  // namespace nz::zindles::testing
