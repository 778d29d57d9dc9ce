// The kit's registries and lifecycle: held names refused, type changes that
// only later particles see, stale handles, deleting, clearing, the full
// clean-up, the marker and the sound attached to an emitter.
#include <gtest/gtest.h>

#include "platform/audio/recording/recording_audio.h"
#include "platform/physics/physics.h"
#include "tests/particles/particles_support.h"

using namespace nz::particles_test;

TEST(Registry, AHeldNameIsRefusedWithAConsoleLineAndTheOldOneKept) {
    KitStage s;
    auto first = s.kit().newEmitter("E1", {.x = 10, .y = 20});
    ASSERT_TRUE(first);
    // Refusal shows as a handle that tests false. The held emitter must keep x 10, which is why
    // the second definition uses 99.
    auto second = s.kit().newEmitter("E1", {.x = 99, .y = 99});
    EXPECT_FALSE(second);
    EXPECT_DOUBLE_EQ(s.kit().emitter("E1").position().x, 10);
    EXPECT_EQ(s.kit().emitterCount(), 1u);

    EXPECT_TRUE(s.kit().newType("BlueBallParticles", KitStage::still()));
    auto other = KitStage::still();
    // A lifetime that differs from the first definition tells a kept type from an overwritten one.
    other.lifetime = 5;
    EXPECT_FALSE(s.kit().newType("BlueBallParticles", other));
    EXPECT_EQ(s.kit().type("BlueBallParticles")->lifetime, KitStage::still().lifetime);

    EXPECT_TRUE(s.kit().newField("A1", {.x = 1}));
    EXPECT_FALSE(s.kit().newField("A1", {.x = 2}));
    EXPECT_EQ(s.kit().fieldCount(), 1u);

    const auto& lines = s.harness.consoleLines();
    // The search includes the quotation marks, and a count of exactly 1 says two things: the
    // refused call named its subject, and the accepted call before it printed nothing with that
    // name.
    for (const char* name : {"\"E1\"", "\"BlueBallParticles\"", "\"A1\""})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(name) != std::string::npos; }),
                  1)
            << name;
}

TEST(Registry, TheDefaultsOfAnUnsetType) {
    particles::ParticleTypeDef d;
    EXPECT_EQ(d.lifetime, 1000);
    EXPECT_TRUE(d.killOffScreen);
    EXPECT_TRUE(d.useEmitterRotation);
    EXPECT_FALSE(d.autoOrientation);
    EXPECT_EQ(d.startRotation, 0);
    EXPECT_EQ(d.alphaStart, 1);
    EXPECT_EQ(d.scaleStart, 1);
    EXPECT_EQ(d.emissionShape, particles::EmissionShape::Point);
    EXPECT_EQ(d.startSpeed, 0);
    EXPECT_EQ(d.weight, 0);
    EXPECT_EQ(d.blendMode, display::BlendMode::Normal);
    EXPECT_FALSE(d.body);
}

TEST(Registry, AttachingNeedsTheEmitterTheTypeAndARate) {
    KitStage s;
    s.kit().newEmitter("E1");
    s.kit().newType("T", KitStage::still());
    // Each refused call has one fault only: an emitter not held, a type not held, then a rate of
    // zero. The valid call comes last and must stay silent, so the console ends at three lines.
    EXPECT_FALSE(s.kit().attach("E9", "T", 1, 100));
    EXPECT_FALSE(s.kit().attach("E1", "missing", 1, 100));
    EXPECT_FALSE(s.kit().attach("E1", "T", 0, 100));
    EXPECT_TRUE(s.kit().attach("E1", "T", 1, 100));
    EXPECT_EQ(s.harness.consoleLines().size(), 3u);
}

TEST(Registry, AChangedTypeShowsOnlyInLaterParticles) {
    KitStage s;
    // Ten a second is one ball every 100 ms. At 250 ms the balls of 100 and 200 ms exist; by 450
    // ms those of 300 and 400 ms have joined them, born after the change and so green.
    auto e = s.stream("E1", KitStage::still(), 10);
    s.run(250);
    ASSERT_EQ(e.particleCount(), 2u);
    EXPECT_TRUE(s.kit().changeType("T", [](particles::ParticleTypeDef& d) {
        d.image = "images/levels/ball_green.png";
        // Alpha starts at 1 and holds for 500 ms, then loses 4 a second, which takes another 250
        // ms to reach zero.
        d.fadeOutSpeed = -4;  // gone 750 ms after birth
        d.fadeOutDelay = 500;
    }));
    s.run(200);
    std::size_t blue = 0, green = 0;
    for (const auto& p : s.kit().snapshot()) {
        if (p.object->path() == "images/levels/ball_blue.png") ++blue;
        if (p.object->path() == "images/levels/ball_green.png") ++green;
    }
    EXPECT_EQ(blue, 2u) << "balls in flight keep their picture";
    EXPECT_EQ(green, 2u);
    s.run(1020);  // to 1467 ms: 12 green ones born from 300 ms on, those up to 700 ms gone
    // Births at 300, 400 and so on up to 1400 ms make 12. The ball of 700 ms ended at 1450, while
    // that of 800 ms lasts until 1550, so 5 are gone and 9 remain in all.
    EXPECT_EQ(e.particleCount(), 2u + 12u - 5u) << "the old ones never fade";
    EXPECT_FALSE(s.kit().changeType("nothing", [](auto&) {}));
}

TEST(Registry, StaleHandlesDoNothing) {
    KitStage s;
    auto e = s.stream("E1", KitStage::still(), 30);
    s.run(100);
    // Taken before the deletion, because afterwards the handle gives a null display and there
    // would be no object left to ask whether it was removed.
    auto shown = e.display();
    s.kit().deleteEmitter("E1");
    EXPECT_FALSE(e);
    EXPECT_TRUE(shown->isRemoved());
    // From here on the handle refers to an emitter that no longer exists. Setters must be ignored
    // and getters must give empty answers: false, "", null and 0.
    e.start();
    e.setPosition(5, 5);
    e.attach("T", 1, 1);
    e.follow(shown);
    EXPECT_FALSE(e.isRunning());
    EXPECT_EQ(e.name(), "");
    EXPECT_EQ(e.display(), nullptr);
    EXPECT_EQ(e.particleCount(), 0u);
    s.kit().deleteEmitter("E1");  // twice is harmless
    EXPECT_FALSE(s.kit().hasEmitter("E1"));
    EXPECT_TRUE(s.kit().newEmitter("E1")) << "the name is free again";
}

TEST(Registry, ParticlesOfADeletedEmitterFlyOnWithoutItsListener) {
    KitStage s;
    auto type = KitStage::still();
    // Short enough for every ball in flight to run out within the 400 ms that follow the deletion.
    type.lifetime = 300;
    auto e = s.stream("E1", type, 30);
    s.listen(e);
    s.run(100);
    auto flying = s.kit().particleCount();
    ASSERT_GT(flying, 0u);
    s.kit().deleteEmitter("E1");
    // The oldest ball is barely 100 ms old, far from its 300 ms, so one frame must not change the
    // count. A drop here would mean that the deletion took the balls with it.
    s.step(1);
    EXPECT_EQ(s.kit().particleCount(), flying);
    s.run(400);
    EXPECT_EQ(s.kit().particleCount(), 0u);
    // The count above fell to zero, so the balls did die; the empty log shows that the listener
    // was dropped together with its emitter.
    EXPECT_TRUE(s.deaths.empty());
}

TEST(Registry, ClearingAndCleaningUpLeaveNothingBehind) {
    KitStage s;
    s.harness.runtime().physics().start();
    auto balls = KitStage::still();
    // Gives the balls of E1 physics bodies, so that the body count reveals any left in the world
    // after clearing. The "loose" balls have none and cover the plain case.
    balls.body = particles::BodyMaterial{.radius = 7.5};
    auto e = s.stream("E1", balls, 30);
    s.kit().newType("loose", KitStage::still());
    auto loose = s.kit().newEmitter("E2", {.x = 100, .y = 100, .showMarker = true});
    loose.attach("loose", 30, 99999);
    loose.start();
    s.kit().newField("A1", {.x = 160, .y = 240, .showMarker = true});
    // Counted once the field marker exists but before any frame runs. After the clean-up the stage
    // must hold one child less, the marker, and nothing that the run added.
    auto stageBefore = s.display().stage().numChildren();
    s.run(500);
    ASSERT_GT(e.particleCount(), 0u);
    ASSERT_GT(s.harness.runtime().physics().bodyCount(), 0u);

    s.kit().clearParticles();
    EXPECT_EQ(s.kit().particleCount(), 0u);
    EXPECT_EQ(s.harness.runtime().physics().bodyCount(), 0u);
    // Only the display of E1 was put into the layer; E2 was never inserted, so one child is the
    // full count.
    EXPECT_EQ(s.layer->numChildren(), 1u) << "the emitter stays";
    EXPECT_EQ(s.kit().emitterCount(), 2u);
    s.run(100);
    EXPECT_GT(s.kit().particleCount(), 0u) << "the emitters go on";

    s.kit().cleanUp();
    EXPECT_EQ(s.kit().particleCount(), 0u);
    EXPECT_EQ(s.kit().emitterCount(), 0u);
    EXPECT_EQ(s.kit().typeCount(), 0u);
    EXPECT_EQ(s.kit().fieldCount(), 0u);
    EXPECT_EQ(s.layer->numChildren(), 0u);
    EXPECT_EQ(s.display().stage().numChildren(), stageBefore - 1) << "no overlay and no field marker left";
    EXPECT_EQ(s.harness.runtime().physics().bodyCount(), 0u);
    // Half a second would give about 15 balls per emitter at 30 a second, so a count of zero shows
    // that no emitter is still running behind the registry.
    s.run(500);
    EXPECT_EQ(s.kit().particleCount(), 0u);

    // The same names can be made again by the next owner.
    EXPECT_TRUE(s.kit().newEmitter("E1"));
    EXPECT_TRUE(s.kit().newType("T", KitStage::still()));
    EXPECT_TRUE(s.kit().newField("A1", {}));
}

TEST(Registry, TheMarkerShowsWhereAndWhichWayOnlyWhenAsked) {
    KitStage s;
    auto hidden = s.kit().newEmitter("R1", {.x = 160, .y = 10, .heading = 180});
    auto shown = s.kit().newEmitter("E1", {.x = 160, .y = 0, .heading = 180, .showMarker = true});
    EXPECT_FALSE(hidden.isMarkerShown());
    EXPECT_TRUE(shown.isMarkerShown());
    s.layer->insert(shown.display());
    // The emitter sits at y 0 with heading 180, so a marker reaching past y 10 extends down into
    // the screen. The narrow width rules out one lying sideways.
    auto bounds = shown.display()->contentBounds();
    EXPECT_GT(bounds.yMax, 10) << "turned to point down";
    EXPECT_LE(bounds.width(), 12);
    shown.showMarker(false);
    EXPECT_FALSE(shown.isMarkerShown());
}

TEST(Registry, TheAttachedSoundPlaysOnceAtEachStart) {
    KitStage s;
    auto& audio = s.harness.runtime().audio();
    auto* recorder = s.harness.runtime().recordingAudio();
    ASSERT_NE(recorder, nullptr);
    auto sound = audio.loadSound("explosion1.wav");
    ASSERT_TRUE(sound);
    s.kit().newType("T", KitStage::still());
    auto now = s.kit().newEmitter("Emitter1");
    // Emission lasts 100 ms, yet the sound belongs to the start and not to the particles, so it
    // must play once however many balls are born.
    now.attach("T", 10, 100);
    now.attachSound({.sound = sound});
    auto later = s.kit().newEmitter("late");
    later.attachSound({.sound = sound, .delay = 400});  // after the emitter has stopped by itself

    // Drops what was recorded during the set-up, so the counts below begin with the two starts.
    recorder->clearCalls();
    now.start();
    later.start();
    EXPECT_EQ(recorder->plays().size(), 1u) << "no delay: at the start";
    // Stops just short of the 400 ms delay; the next 40 ms carry the clock past it.
    s.run(380);
    EXPECT_EQ(recorder->plays().size(), 1u);
    s.run(40);
    EXPECT_EQ(recorder->plays().size(), 2u);
    now.stop();
    // A long wait after stopping shows that the sound does not repeat by itself. Only the new
    // start below brings the third play.
    s.run(2000);
    EXPECT_EQ(recorder->plays().size(), 2u);
    now.start();
    EXPECT_EQ(recorder->plays().size(), 3u);
}
