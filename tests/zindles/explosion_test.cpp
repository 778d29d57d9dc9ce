// The explosion effect: a flash and fireballs at once, smoke 400 ms later, an
// emitter that stops by itself, a fresh start at a new place, a blast sound
// with effects on, and a kit cleaned by another owner built again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/startup.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "zindles/explosion.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::display::Image;
using Op = platform::audio::RecordingAudio::Op;

// Plays the part of the explosion's owner, which has to call Update() on every frame. The listener
// holds a pointer to this bench, so the bench must stay where it was built.
struct ExplosionBench : KindBench {
    ExplosionBench() {
        loop = runtime().time().addFrameListener([this](const platform::time::FrameEvent&) { explosion->Update(); });
    }
    // Cancelled here, before the members are destroyed, so that no frame can reach an explosion
    // that is gone.
    ~ExplosionBench() { loop.cancel(); }
    platform::particles::Particles& kit() { return runtime().particles(); }
    // Live particles of each type.
    std::map<std::string, int> byType() {
        // A type with no live particles has no entry; indexing the map then reads as 0, which the
        // checks for absent smoke rely on.
        std::map<std::string, int> n;
        for (const auto& p : kit().snapshot()) ++n[std::string(p.typeName)];
        return n;
    }
    // Counts plays alone, since the recording also holds other operations on the same file.
    int blasts() {
        int n = 0;
        for (const auto& call : audio().calls())
            if (call.op == Op::play && call.file == "explosion1.wav") ++n;
        return n;
    }

    // Built from the base's runtime and foundation, and destroyed before them because members go
    // before the base class.
    std::unique_ptr<particles::Explosion> explosion =
        std::make_unique<particles::Explosion>(runtime(), *foundation);
    platform::time::Handle loop;
};

TEST(Explosion, FlashAndFireballsAtOnceSmokeLaterAndTheEmitterStopsItself) {
    ExplosionBench bench;
    bench.explosion->init();
    auto emitter = bench.kit().emitter("Emitter1");
    ASSERT_TRUE(emitter);
    EXPECT_FALSE(emitter.isLooping() || emitter.isMarkerShown() || emitter.isRunning());
    EXPECT_EQ(emitter.display()->parent(), nullptr);  // drawn above everything

    bench.explosion->start(100, 200);
    EXPECT_DOUBLE_EQ(emitter.position().x, 100);
    EXPECT_DOUBLE_EQ(emitter.position().y, 200);
    EXPECT_EQ(bench.blasts(), 1);
    bench.harness.runFor(100);
    auto early = bench.byType();
    EXPECT_GT(early["ExplosionFlash"], 0);
    EXPECT_GT(early["FireballSlow"], 0);
    EXPECT_GT(early["FireballBright"], 0);
    EXPECT_EQ(early["ExplosionSmoke"], 0);
    for (const auto& p : bench.kit().snapshot()) {
        const double d = std::hypot(p.object->x - 100, p.object->y - 200);
        if (p.typeName == "ExplosionFlash") {
            EXPECT_LT(d, 0.01) << "a still flash on the point";
        } else if (p.typeName == "FireballBright") {
            // Born on a ring of 30, flying at 75 to 90 and slowing.
            EXPECT_LT(std::hypot(p.velocity.x, p.velocity.y), 90.0 + 0.1);
            // After 0.1 s the farthest a fireball can be is 30 + 90 * 0.1 = 39 points, plus half a
            // point of slack. Slowing down only brings it closer.
            EXPECT_LT(d, 30 + 90 * 0.1 + 0.5);
        }
    }
    // Counted from the start, the clock reaches 500 ms here, 700 after the next run and 2200 after
    // the last one.
    bench.harness.runFor(400);
    EXPECT_GT(bench.byType()["ExplosionSmoke"], 0);  // from 400 ms on
    bench.harness.runFor(200);
    EXPECT_FALSE(emitter.isRunning());  // at 650 ms, by itself
    // An emitter that stops by itself only ends the births; particles already out live on until
    // their own time is up.
    EXPECT_GT(bench.kit().particleCount(), 0u);
    bench.harness.runFor(1500);
    EXPECT_EQ(bench.kit().particleCount(), 0u);
    EXPECT_EQ(bench.blasts(), 1);
}

TEST(Explosion, StartAgainMidwayBeginsAfreshWhileTheFirstParticlesFlyOn) {
    ExplosionBench bench;
    bench.explosion->init();
    bench.explosion->start(60, 100);
    bench.harness.runFor(300);
    // Holding the images keeps them from being freed, so a later particle cannot turn up at an old
    // address and pass for one of the first.
    std::vector<std::shared_ptr<Image>> first;
    for (const auto& p : bench.kit().snapshot()) first.push_back(p.object);
    ASSERT_FALSE(first.empty());
    bench.explosion->start(260, 400);
    EXPECT_EQ(bench.blasts(), 2);
    bench.harness.runFor(100);
    int stillFlying = 0, nearSecond = 0;
    for (const auto& p : bench.kit().snapshot()) {
        if (std::find(first.begin(), first.end(), p.object) != first.end()) ++stillFlying;
        // The two centres lie about 360 points apart. A bright fireball of the first blast gets at
        // most 30 + 90 * 0.4 = 66 points from its own centre, so it cannot be counted here.
        if (std::hypot(p.object->x - 260, p.object->y - 400) < 60) ++nearSecond;
    }
    EXPECT_GT(stillFlying, 0);
    EXPECT_GT(nearSecond, 0);
    // The smoke of the second blast comes 400 ms after it, not after the first.
    EXPECT_EQ(bench.byType()["ExplosionSmoke"], 0);
}

TEST(Explosion, InitOnceAgainAfterACleanUpAndQuietWithEffectsOff) {
    {
        ExplosionBench bench;
        bench.explosion->init();
        // A repeated init must add nothing to the console, so the line count is kept and compared
        // after the emitter has been deleted and built again.
        const std::size_t lines = bench.harness.consoleLines().size();
        bench.explosion->init();  // nothing the second time
        EXPECT_EQ(bench.kit().typeCount(), 4u);
        EXPECT_EQ(bench.kit().emitterCount(), 1u);
        bench.explosion->deleteEmitter();
        EXPECT_FALSE(bench.kit().hasEmitter("Emitter1"));
        bench.explosion->start(10, 10);  // without the emitter: nothing
        EXPECT_EQ(bench.blasts(), 0);
        bench.explosion->init();  // the types stay and are used again
        EXPECT_EQ(bench.harness.consoleLines().size(), lines);

        // This empties the kit without telling the explosion, so init has to notice the loss
        // itself and not trust that it has run before.
        bench.kit().cleanUp();  // another owner's full clean-up
        bench.explosion->init();
        EXPECT_EQ(bench.kit().typeCount(), 4u);
        bench.explosion->start(160, 240);
        EXPECT_EQ(bench.blasts(), 1);
        bench.harness.runFor(100);
        // Unlike the emitter's own ending, stop() also takes the live particles away at once.
        bench.explosion->stop();
        EXPECT_EQ(bench.kit().particleCount(), 0u);
        EXPECT_FALSE(bench.kit().emitter("Emitter1").isRunning());
    }
    {
        ExplosionBench bench;
        bench.foundation->store().saveValue("sfx.dat", "0");
        bench.explosion->init();
        bench.explosion->start(160, 240);
        bench.harness.runFor(100);
        EXPECT_GT(bench.kit().particleCount(), 0u);
        EXPECT_EQ(bench.blasts(), 0);
        // This covers every kind of audio call, not just plays: with effects off the file is not
        // touched at all, while the particles still fly.
        for (const auto& call : bench.audio().calls()) EXPECT_NE(call.file, "explosion1.wav");
    }
}

// init() is not called here: constructing the explosion is enough to put the four pictures on the
// stage.
TEST(Explosion, FourPicturesReadOnceAndKeptHidden) {
    ExplosionBench bench;
    int hidden = 0;
    for (const auto& child : bench.runtime().display().stage().children()) {
        auto image = std::dynamic_pointer_cast<Image>(child);
        // rfind with position 0 matches only at the start of the path, so this keeps the pictures
        // whose path begins with that folder.
        if (!image || image->path().rfind("images/ui/", 0) != 0) continue;
        EXPECT_TRUE(image->isValid()) << image->path();
        EXPECT_FALSE(image->isVisible);
        ++hidden;
    }
    EXPECT_EQ(hidden, 4);
    // From here on no frame may run, because the bench's listener would call Update() through the
    // emptied pointer.
    bench.explosion.reset();  // its owner goes: so do they, and its emitter
    for (const auto& child : bench.runtime().display().stage().children()) {
        auto image = std::dynamic_pointer_cast<Image>(child);
        EXPECT_FALSE(image && image->path().rfind("images/ui/", 0) == 0);
    }
}

}  // namespace
}  // namespace nz::zindles::testing
