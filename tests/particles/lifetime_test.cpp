// A particle's life on the virtual clock: lifetime, fades and scales with
// their delays, speed change and weight, kill time, the off-screen kill, the
// death listener, and freezing the kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/particles/particles_support.h"

using namespace nz::particles_test;

namespace {

// One particle at 1000 ms (rate 1 for 1000 ms), then nothing more.
particles::Emitter single(KitStage& s, const particles::ParticleTypeDef& type, particles::EmitterDef def = {.x = 160, .y = 240}) {
    // The only birth falls on the last update of the run below, so callers get a particle of age
    // about zero, born at 1000 ms. That is why they subtract 1000 from a death's time to get its
    // age. The listener is set before the clock moves so that no death is missed.
    auto e = s.stream("E1", type, 1, def, 1000);
    s.listen(e);
    s.run(1000);
    return e;
}

}  // namespace

TEST(Lifetime, AParticleDiesWhenItsLifetimeIsOverAndTheListenerHearsIt) {
    KitStage s;
    auto type = KitStage::still();
    type.lifetime = 500;
    auto e = single(s, type, {.x = 100, .y = 50});
    ASSERT_EQ(e.particleCount(), 1u);
    // The clock stands at 1480 ms, just short of the death due at 1500; the next 40 ms carry it
    // past.
    s.run(480);
    EXPECT_EQ(e.particleCount(), 1u);
    EXPECT_TRUE(s.deaths.empty());
    s.run(40);
    EXPECT_EQ(e.particleCount(), 0u);
    ASSERT_EQ(s.deaths.size(), 1u);
    EXPECT_EQ(s.deaths[0].type, "T");
    EXPECT_DOUBLE_EQ(s.deaths[0].x, 100);
    EXPECT_DOUBLE_EQ(s.deaths[0].y, 50);
    EXPECT_GE(s.deaths[0].at, 1500);
    // Deaths are noticed only in an update, so one may come up to a frame late, 16.7 ms at 60
    // frames a second.
    EXPECT_LT(s.deaths[0].at, 1500 + 17);
    EXPECT_EQ(s.layer->numChildren(), 1u) << "only the emitter is left in the layer";
}

TEST(Lifetime, ParticlesDyingInOneUpdateLeaveTheRestOfTheirGroupInOrder) {
    KitStage s;
    auto type = KitStage::still();
    type.lifetime = 100;
    // With a lifetime of 100 ms about 24 particles are alive at once, and births and deaths share
    // the same updates.
    auto e = s.stream("E1", type, 240);  // four born and four dead an update
    s.run(50);
    auto marker = s.display().newRect(0, 0, 1, 1, s.layer.get());  // the game's own object among them
    s.run(150);  // every particle born before the marker is gone by now
    auto live = s.kit().snapshot();
    ASSERT_GT(live.size(), 8u);
    // Oldest first, which is the order of birth and so the order in which they were added to the
    // layer.
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.age > b.age; });
    // Pointers are compared, so the check covers both which objects are left and their order.
    std::vector<const display::DisplayObject*> expected{e.display().get(), marker.get()};
    for (const auto& p : live) expected.push_back(p.object.get());
    std::vector<const display::DisplayObject*> seen;
    for (const auto& c : s.layer->children()) seen.push_back(c.get());
    EXPECT_EQ(seen, expected) << "the emitter, the marker, then the living in the order of birth";
    EXPECT_FALSE(marker->isRemoved());
}

TEST(Lifetime, FadesFollowTheirSpeedsAndDelay) {
    struct Case {
        const char* what;
        double alphaStart, fadeIn, fadeOut, fadeOutDelay;
        // Written as a formula of age, so each probe is compared at whatever age the frames have
        // produced.
        double (*alphaAt)(double ageMs);
        double diesAt;  // ms of age
    };
    // In the last case alpha climbs to 0.45 by 1000 ms and then falls at 0.7 a second, reaching
    // zero 643 ms later, at an age of 1643. The first case never fades out, so its lifetime of
    // 4000 ends it.
    const Case cases[] = {
        {"fade in over a third of a second", 0, 3, 0, 0,
         [](double t) { return std::min(1.0, 3 * t / 1000); }, 4000},
        {"fade out from 500 ms, gone at 1500", 1, 0, -1, 500,
         [](double t) { return t < 500 ? 1.0 : 1 - (t - 500) / 1000; }, 1500},
        {"fade in until the fade-out begins, then down from there", 0, 0.45, -0.7, 1000,
         [](double t) { return t < 1000 ? 0.45 * t / 1000 : 0.45 - 0.7 * (t - 1000) / 1000; }, 1000 + 450 / 0.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KitStage s;
        auto type = KitStage::still();
        type.alphaStart = c.alphaStart;
        type.fadeInSpeed = c.fadeIn;
        type.fadeOutSpeed = c.fadeOut;
        type.fadeOutDelay = c.fadeOutDelay;
        type.lifetime = 4000;
        auto e = single(s, type);
        // The count is checked before each snapshot because at(0) throws on an empty one. The 5000
        // ms bound ends the loop even if the particle never dies.
        for (double waited = 0; e.particleCount() > 0 && waited < 5000; waited += 50) {
            auto p = s.kit().snapshot().at(0);
            EXPECT_NEAR(p.object->alpha, std::clamp(c.alphaAt(p.age), 0.0, 1.0), 1e-9) << "at age " << p.age;
            s.run(50);
        }
        ASSERT_EQ(s.deaths.size(), 1u);
        double ageAtDeath = s.deaths[0].at - 1000;
        EXPECT_GE(ageAtDeath, c.diesAt - 1e-6);
        EXPECT_LT(ageAtDeath, c.diesAt + 17);
    }
}

TEST(Lifetime, ScaleOutShrinksAParticleToNothingAndItDies) {
    KitStage s;
    auto type = KitStage::still();
    type.scaleStart = 0.3;
    type.scaleInSpeed = 1;  // until the scale-out begins at 1 ms
    type.scaleOutSpeed = -4;
    type.scaleOutDelay = 1;
    auto e = single(s, type);
    s.run(50);
    auto p = s.kit().snapshot().at(0);
    // The scale grows for the first millisecond to 0.301, then loses 4 a second. At an age of 50
    // ms that leaves 0.301 - 0.196 = 0.105, so the particle is still there to measure.
    double expected = 0.3 + 1 * 0.001 - 4 * (p.age - 1) / 1000;
    EXPECT_NEAR(p.object->xScale, expected, 1e-9);
    EXPECT_NEAR(p.object->yScale, expected, 1e-9);
    s.run(100);
    EXPECT_EQ(e.particleCount(), 0u);
    ASSERT_EQ(s.deaths.size(), 1u);
    // From 0.301 the shrinking takes 75 ms to reach zero; the 17 allows for the frame in which it
    // is noticed.
    EXPECT_LE(s.deaths[0].at - 1000, 0.301 / 4 * 1000 + 17);
}

TEST(Lifetime, SpeedChangeAndWeightBendTheFlight) {
    KitStage s;
    auto type = KitStage::still();
    type.startSpeed = 200;
    type.speedChange = -2;
    type.weight = 0.5;
    single(s, type, {.x = 160, .y = 240, .heading = 90});
    auto p0 = s.kit().snapshot().at(0);
    // Copied as a number now, because p0.object is the live object and will have moved by the time
    // of the comparison.
    double y0 = p0.object->y;
    s.run(500);
    auto p1 = s.kit().snapshot().at(0);
    // Measured from the two ages, so the formulas do not depend on how many frames the run took.
    double t = (p1.age - p0.age) / 1000;
    EXPECT_NEAR(p1.velocity.x, p0.velocity.x * std::exp(-2 * t), 1e-6) << "the speed decays by e^(-2 t)";
    // dv/dt = -2 v + pull, whatever the frames were.
    double pull = 0.5 * particles::Particles::kWeightPull;
    // The solution of that equation is v0 e^(-2t) + (pull / 2)(1 - e^(-2t)). Adding the pull frame
    // by frame without accounting for the decay would miss this tolerance.
    EXPECT_NEAR(p1.velocity.y - p0.velocity.y * std::exp(-2 * t), pull * (1 - std::exp(-2 * t)) / 2, 1e-6);
    EXPECT_GT(p1.object->y, y0) << "weight pulls down";
}

TEST(Lifetime, AKillTimeOfNowDiesAtTheNextUpdate) {
    // Zero is a time long past; -1 only stands for the clock's present time, filled in below.
    for (double killAt : {0.0, -1.0 /* the clock's now */}) {
        KitStage s;
        auto e = single(s, KitStage::still());
        // Kept apart from the snapshot so that the object can still be asked about after its
        // particle has died.
        auto object = s.kit().snapshot().at(0).object;
        ASSERT_TRUE(s.kit().isParticle(*object));
        EXPECT_TRUE(s.kit().setKillTime(*object, killAt < 0 ? s.now() : killAt));
        EXPECT_EQ(e.particleCount(), 1u) << "not before the update";
        // The clock has not moved since the kill time was set, so a time equal to now has to count
        // as reached.
        s.kit().update();  // a second update in the same frame is an update too
        EXPECT_EQ(e.particleCount(), 0u);
        EXPECT_EQ(s.deaths.size(), 1u);
        EXPECT_FALSE(s.kit().isParticle(*object));
        EXPECT_FALSE(s.kit().setKillTime(*object, 0)) << "a dead particle is no particle";
    }
    KitStage s;
    auto other = s.display().newRect(0, 0, 1, 1);
    // An ordinary display object that the kit did not make is refused, not an error.
    EXPECT_FALSE(s.kit().setKillTime(*other, 0));
}

TEST(Lifetime, AKillTimeLaterWaitsForTheClock) {
    KitStage s;
    auto e = single(s, KitStage::still());
    s.kit().setKillTime(*s.kit().snapshot().at(0).object, s.now() + 200);
    s.run(180);
    EXPECT_EQ(e.particleCount(), 1u);
    // This brings the clock to exactly the kill time, which is already enough for the death.
    s.run(20);
    EXPECT_EQ(e.particleCount(), 0u);
}

TEST(Lifetime, OffScreenKillTakesWhatLeavesTheContentArea) {
    // The rain's line of 800 points across a 320-point screen.
    for (bool kill : {true, false}) {
        KitStage s;
        auto type = KitStage::still();
        type.emissionShape = particles::EmissionShape::Line;
        // The radius is half the line, so births span x -240 to 560. Of those 800 points 320 are
        // on screen, which leaves 60 % to be killed. At y 10 nothing is beyond the top or bottom,
        // so only the sides matter.
        type.emissionRadius = 400;
        type.killOffScreen = kill;
        auto e = s.stream("R1", type, 300, {.x = 160, .y = 10, .heading = 180});
        s.listen(e);
        s.run(1000);
        std::size_t offSides = 0;
        // Each comparison adds 0 or 1, so this counts the deaths beyond the left or right edge.
        for (const auto& d : s.deaths) offSides += d.x < 0 || d.x > 320;
        if (kill) {
            EXPECT_EQ(offSides, s.deaths.size()) << "only those beyond the sides died";
            EXPECT_NEAR(static_cast<double>(s.deaths.size()) / 300, 0.6, 0.1);
            for (const auto& p : s.kit().snapshot()) {
                EXPECT_GE(p.object->x, 0);
                EXPECT_LE(p.object->x, 320);
            }
        } else {
            EXPECT_TRUE(s.deaths.empty());
            // Rate 300 for one second, with nobody killed.
            EXPECT_EQ(e.particleCount(), 300u);
        }
    }
}

TEST(Lifetime, FreezeStopsEverythingUntilWake) {
    KitStage s;
    auto type = KitStage::still();
    type.startSpeed = 60;
    type.fadeOutSpeed = -0.5;
    type.lifetime = 3000;
    auto e = s.stream("E1", type, 10, {.x = 160, .y = 100, .heading = 180});
    s.run(1000);
    auto count = e.particleCount();
    auto first = s.kit().snapshot().at(0);
    // Plain copies, since the object behind `first` stays live and would otherwise be compared
    // with itself.
    double y = first.object->y, alpha = first.object->alpha, age = first.age;

    s.kit().freeze();
    EXPECT_TRUE(s.kit().isFrozen());
    // The lifetime is 3000 ms, so if frozen time counted, every particle would be dead after this.
    s.run(5000);  // longer than any lifetime
    EXPECT_EQ(e.particleCount(), count) << "no emission and no deaths";
    EXPECT_DOUBLE_EQ(first.object->y, y) << "no motion";
    EXPECT_DOUBLE_EQ(first.object->alpha, alpha) << "no fading";

    s.kit().wake();
    s.step(1);
    auto again = s.kit().snapshot();
    // Looked up by its object, so the test does not rely on the particle keeping its place in the
    // snapshot.
    auto it = std::find_if(again.begin(), again.end(), [&](const auto& p) { return p.object == first.object; });
    ASSERT_NE(it, again.end());
    EXPECT_LT(it->age - age, 40) << "the frozen time does not count";
    EXPECT_GT(first.object->y, y);
    EXPECT_EQ(e.particleCount(), count) << "the emission goes on where it stood";
    // At rate 10 one birth is due in 100 ms. A burst making up for the frozen 5000 ms would add
    // about fifty.
    s.run(100);
    EXPECT_EQ(e.particleCount(), count + 1);
}

TEST(Lifetime, ADeathListenerMayStartAnotherEmitterWhichEmitsFromTheNextUpdate) {
    // The rain's splash: a drop dies, an idle splash emitter is moved there and started.
    KitStage s;
    auto drop = KitStage::still();
    drop.lifetime = 100;
    // The drop is born at 1000 ms and dies at 1100, just before the first run below ends.
    auto rain = s.stream("R1", drop, 1, {.x = 80, .y = 300}, 1000);
    s.kit().newType("Splat", {.image = "images/particles/splat.png", .lifetime = 500});
    auto splash = s.kit().newEmitter("SplatEmitter1", {.x = 160, .y = 240});
    // Attached but not started, so it stays idle until the listener starts it.
    splash.attach("Splat", 30, 100);
    // A value no real count would give here, so the zero expected later proves that the listener
    // got as far as starting the splash.
    std::size_t splatsAtStart = 99;
    rain.setDeathListener([&](const particles::Death& d) {
        // The listener leaves a running splash alone: moving it would shift the births still to
        // come, and starting it again would begin its 100 ms anew.
        if (d.typeName != "T" || splash.isRunning()) return;
        splash.setPosition(d.x, d.y);
        splash.start();
        splatsAtStart = splash.particleCount();
    });
    s.run(1110);
    EXPECT_EQ(splatsAtStart, 0u);
    EXPECT_TRUE(splash.isRunning());
    s.run(150);
    EXPECT_FALSE(splash.isRunning()) << "it stops by itself after its 100 ms";
    // Rate 30 for 100 ms makes three, and their 500 ms lifetime keeps them all alive at this
    // point.
    EXPECT_EQ(splash.particleCount(), 3u);
    for (const auto& p : s.kit().snapshot()) {
        // The drop's x, not the 160 the emitter was created with, so the move made before start()
        // holds for every splat.
        EXPECT_DOUBLE_EQ(p.object->x, 80);
        EXPECT_EQ(p.object->parent(), s.display().stage().children().back().get());
    }
}
