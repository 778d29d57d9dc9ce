// The generic activation every kind shares: the player's sound choices, the
// loop on channel 5, the hit sound on channel 4 with its play-once latch, and
// a deactivation that silences late strikes and releases everything once.
#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "foundation/startup.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::audio::RecordingAudio;
using Op = RecordingAudio::Op;

CollisionEvent strike(KindBench& bench, CollisionPhase phase = CollisionPhase::Began) {
    return CollisionEvent{phase, bench.level->target, bench.level->rotate, 0, 0};
}

// Loads, sound or stream, of one stem (the level base loads its own sounds too).
int loadsOf(KindBench& bench, std::string_view stem) {
    int n = 0;
    for (const auto& call : bench.audio().calls())
        if ((call.op == Op::loadSound || call.op == Op::loadStream) && call.file == std::string(stem) + "_ogg.ogg") ++n;
    return n;
}

void hit(KindBench& bench, CollisionPhase phase = CollisionPhase::Began) {
    bench.stage().hooks.handleTargetCollisionSound(bench.stage(), strike(bench, phase));
}

TEST(Activation, LoopPlaysOnChannelFiveWhileMusicIsOnAndStopsOnce) {
    for (const char* music : {"1", "0"}) {
        KindBench bench;
        bench.foundation->store().saveValue("music.dat", music);
        const ZindleKind& rain = bench.pick(RAIN);
        const bool on = std::string(music) == "1";
        auto plays = bench.audio().plays();
        ASSERT_EQ(plays.size(), on ? 1u : 0u) << music;
        if (on) {
            EXPECT_EQ(plays[0].file, "rain_ogg.ogg");
            EXPECT_TRUE(plays[0].stream);
            EXPECT_EQ(plays[0].channel, 5);
            EXPECT_EQ(plays[0].loops, -1);
            EXPECT_FLOAT_EQ(plays[0].volume, 1);
            EXPECT_TRUE(bench.audio().isPlaying(5));
        }
        EXPECT_EQ(loadsOf(bench, "rain"), on ? 1 : 0);  // the stream only: RAIN has no hit sound
        hit(bench);
        EXPECT_EQ(bench.audio().plays().size(), plays.size());

        rain.removeScene(bench.stage());
        EXPECT_FALSE(bench.audio().isPlaying(5));
        EXPECT_FALSE(bench.inPlay().backgroundSound);
        EXPECT_EQ(bench.audio().callsOf(Op::release).size(), on ? 1u : 0u) << music;
        bench.audio().clearCalls();
        rain.removeScene(bench.stage());  // the second teardown releases nothing
        EXPECT_TRUE(bench.audio().calls().empty()) << music;
    }
}

TEST(Activation, HitSoundFollowsTheEffectsChoiceAndOnlyBeganStrikesSound) {
    for (const char* sfx : {"1", "0"}) {
        KindBench bench;
        bench.foundation->store().saveValue("sfx.dat", sfx);
        const bool on = std::string(sfx) == "1";
        const ZindleKind& chains = bench.pick(CHAINS);
        EXPECT_EQ(loadsOf(bench, "metal"), on ? 1 : 0) << sfx;
        EXPECT_EQ(static_cast<bool>(bench.inPlay().targetHitSound), on);

        hit(bench, CollisionPhase::Ended);
        EXPECT_EQ(bench.playsOf("metal"), 0);
        hit(bench);
        EXPECT_EQ(bench.playsOf("metal"), on ? 1 : 0) << sfx;
        if (on) {
            EXPECT_EQ(bench.audio().plays().back().channel, 4);
        }

        // Strikes in play still reach the game layer with effects off.
        bench.harness.runFor(3000);
        EXPECT_GT(bench.targetEvents, 0) << sfx;
        chains.removeScene(bench.stage());
    }
}

TEST(Activation, PlayOnceLatchHoldsUntilTheBarrierHookClearsIt) {
    KindBench bench;
    bench.zindles().createZindle("onceonly", ZindleKind{.targetHitSound = "tear", .targetHitSoundOnce = true});
    const ZindleKind& kind = bench.pick("onceonly");
    hit(bench);
    bench.harness.runFor(1000);  // the first play has ended
    hit(bench);
    EXPECT_EQ(bench.playsOf("tear"), 1);
    bench.stage().hooks.handleBarrierCollisionSound(bench.stage(), strike(bench));
    hit(bench);  // heard again at once
    hit(bench);
    EXPECT_EQ(bench.playsOf("tear"), 2);
    // A new instrument's first strike is heard even while the last one's still rings.
    ASSERT_TRUE(bench.audio().isPlaying(4));
    bench.stage().hooks.handleBarrierCollisionSound(bench.stage(), strike(bench));
    hit(bench);
    EXPECT_EQ(bench.playsOf("tear"), 3);

    // A new activation starts with a clear latch; the old one's barrier hook is gone with it.
    kind.removeScene(bench.stage());
    bench.pick("onceonly");
    hit(bench);
    EXPECT_EQ(bench.playsOf("tear"), 4);
}

TEST(Activation, AfterRemovalLateStrikesAreSilentAndTheHookIsTheDefault) {
    KindBench bench;
    const ZindleKind& chains = bench.pick(CHAINS);
    auto lateHook = bench.stage().hooks.handleTargetCollisionSound;  // as a fading instrument's event would find it
    chains.removeScene(bench.stage());
    EXPECT_TRUE(isDefault(bench.stage().hooks.handleTargetCollisionSound));
    hit(bench);
    lateHook(bench.stage(), strike(bench));  // even an old copy plays nothing: its sound is released
    EXPECT_EQ(bench.playsOf("metal"), 0);
    EXPECT_FALSE(bench.audio().isPlaying(4));
}

TEST(Activation, AKindWithoutBuilderOnlyHandlesItsSounds) {
    KindBench bench;
    const std::size_t bodies = bench.physics().bodyCount();
    // Every registered kind has a builder; a kind of DUCK's sound without one shows the generic part alone.
    bench.zindles().createZindle("nobuilder", ZindleKind{.targetHitSound = "duck"});
    const ZindleKind& duck = bench.pick("nobuilder");
    EXPECT_EQ(bench.physics().bodyCount(), bodies);
    EXPECT_EQ(bench.inPlay().kind, &duck);
    EXPECT_EQ(bench.inPlay().state, nullptr);
    hit(bench);
    EXPECT_EQ(bench.playsOf("duck"), 1);
    duck.removeScene(bench.stage());
    duck.removeScene(bench.stage());
    EXPECT_EQ(bench.audio().callsOf(Op::release).size(), 1u);
}

TEST(Activation, StartingAnActiveKindAgainTearsTheFirstActivationDown) {
    KindBench bench;
    const std::size_t bodies = bench.physics().bodyCount();
    const ZindleKind& chains = bench.pick(CHAINS);
    const std::size_t built = bench.physics().bodyCount();
    chains.createScene(bench.stage());
    EXPECT_EQ(bench.physics().bodyCount(), built);
    EXPECT_EQ(bench.audio().callsOf(Op::release).size(), 1u);
    chains.removeScene(bench.stage());
    EXPECT_EQ(bench.physics().bodyCount(), bodies);
}

TEST(Activation, EachStageKeepsItsOwnPlayOfAKind) {
    KindBench bench;
    const std::size_t bodies = bench.physics().bodyCount();
    auto second = bench.newStage();
    Stage& other = *second;
    const ZindleKind& chains = bench.pick(CHAINS);
    const std::size_t one = bench.physics().bodyCount() - bodies;
    chains.createScene(other);
    EXPECT_EQ(bench.physics().bodyCount(), bodies + 2 * one) << "the second play leaves the first standing";
    EXPECT_EQ(other.zindle().kind, &chains);

    chains.removeScene(other);
    EXPECT_EQ(other.zindle().kind, nullptr);
    EXPECT_EQ(bench.physics().bodyCount(), bodies + one);
    EXPECT_EQ(bench.inPlay().kind, &chains);
    EXPECT_TRUE(bench.audio().isLoaded(bench.inPlay().targetHitSound)) << "its hit sound is its own";
    hit(bench);
    EXPECT_EQ(bench.playsOf("metal"), 1);
    chains.removeScene(bench.stage());
    EXPECT_EQ(bench.physics().bodyCount(), bodies);
}

}  // namespace
}  // namespace nz::zindles::testing
