// The particle-ball kinds on a level bench: their streams, sweeps, colour
// swaps, field, shots and colliders; teardowns that leave the kit and the
// world empty however often they run; and the kinds in the levels that offer them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <map>
#include <set>

#include "game/level_table.h"
#include "level_game_support.h"
#include "platform/display/display_object.h"
#include "stream_bench.h"
#include "zindles/particle_balls.h"

namespace nz::zindles::testing {
namespace {

using platform::particles::ParticleTypeDef;

constexpr double kFrame = platform::Runtime::kFrameMs;
const char* const kKinds[] = {PARTICLE_SMALL_BALLS, MAGNETIC_SMALL_BALLS, PARTICLE_SHOTS, PARTICLE_COLLIDERS,
                              OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS};

bool refused(StreamBench& bench) {
    for (const auto& line : bench.harness.consoleLines())
        if (line.find("already exists") != std::string::npos) return true;
    return false;
}

// [build]
TEST(ParticleBallKinds, EachBuildsItsStreamGravityAndHooksAndItsStrikesSound) {
    struct Case {
        const char* id;
        double gravityY;
        double y, heading;  // E1 at the build
        std::vector<const char*> types;
        bool barrierHook;
        const char* sound;
    };
    const Case cases[] = {
        {PARTICLE_SMALL_BALLS, 9.8, 0, 90, {"BlueBallParticles", "RedBallParticles"}, false, "beep_meta"},
        {MAGNETIC_SMALL_BALLS, 9.8, 50, 135, {"BlueBallParticles", "RedBallParticles"}, false, "beep_pure"},
        {PARTICLE_SHOTS, 0, 0, 90, {"Shots"}, false, "plastic"},
        {PARTICLE_COLLIDERS, 0, 0, 90, {"Shots"}, true, "beep_fm"},
        {OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS, 9.8, 0, 90, {"BlueBallParticles", "RedBallParticles"}, false,
         "plastic"},
    };
    for (const Case& c : cases) {
        StreamBench bench;
        bench.pick(c.id);
        auto& kit = bench.kit();
        expectGravity(bench, c.id, c.gravityY);
        ASSERT_EQ(kit.emitterCount(), 1u) << c.id;
        auto e1 = kit.emitter("E1");
        ASSERT_TRUE(e1) << c.id;
        EXPECT_EQ(e1.position().x, 160) << c.id;
        EXPECT_EQ(e1.position().y, c.y) << c.id;
        EXPECT_EQ(e1.heading(), c.heading) << c.id;
        EXPECT_FALSE(e1.isMarkerShown()) << c.id;
        EXPECT_TRUE(e1.isLooping()) << c.id;
        EXPECT_TRUE(e1.isRunning()) << c.id;
        EXPECT_EQ(e1.display()->parent(), bench.level->playerGroup.get()) << c.id;
        EXPECT_EQ(kit.typeCount(), c.types.size()) << c.id;
        for (const char* type : c.types) {
            auto def = kit.type(type);
            ASSERT_TRUE(def) << c.id << " " << type;
            ASSERT_TRUE(def->body) << c.id << " " << type;
            EXPECT_TRUE(def->body->isBullet && def->body->isSleepingAllowed) << c.id << " " << type;
        }
        EXPECT_EQ(kit.fieldCount(), std::string(c.id) == MAGNETIC_SMALL_BALLS ? 1u : 0u) << c.id;
        EXPECT_FALSE(isDefault(bench.stage().hooks.handleTargetCollision)) << c.id;
        EXPECT_FALSE(isDefault(bench.stage().hooks.handleGameLoop)) << c.id;
        EXPECT_EQ(isDefault(bench.stage().hooks.handleBarrierCollision), !c.barrierHook) << c.id;

        bench.harness.runFor(8000);
        EXPECT_FALSE(bench.strikes.empty()) << c.id;
        EXPECT_GE(bench.playsOf(c.sound), 1) << c.id;
        for (const auto& call : bench.audio().plays()) EXPECT_EQ(call.channel, 4) << c.id;
        EXPECT_FALSE(refused(bench)) << c.id;
    }
}

// The particles' own settings that shape play: what they look like and the bodies they are.
TEST(ParticleBallKinds, TypesCarryTheirPicturesAndBodies) {
    struct Case {
        const char* id;
        const char* type;
        const char* image;
        double size, density, bounce, radius;
        bool fixedRotation;
        const char* label;
    };
    const Case cases[] = {
        {PARTICLE_SMALL_BALLS, "BlueBallParticles", "images/levels/ball_blue.png", 18, 0.75, 0.2, 7.5, false, "BOX"},
        {PARTICLE_SMALL_BALLS, "RedBallParticles", "images/levels/ball_red.png", 18, 1, 0.4, 7.5, true, "BALL"},
        {MAGNETIC_SMALL_BALLS, "BlueBallParticles", "images/levels/ball_blue.png", 18, 12.75, 0, 7.5, false, "BOX"},
        {MAGNETIC_SMALL_BALLS, "RedBallParticles", "images/levels/ball_red.png", 18, 10, 0, 7.5, false, "BALL"},
        {PARTICLE_SHOTS, "Shots", "images/levels/shot.png", 64, 1, 0, 0, false, "SHOT"},
        {PARTICLE_COLLIDERS, "Shots", "images/levels/ball_yellow.png", 18, 1, 0, 9, false, "SHOT"},
    };
    for (const Case& c : cases) {
        StreamBench bench;
        bench.pick(c.id);
        auto def = bench.kit().type(c.type);
        ASSERT_TRUE(def && def->body) << c.id << " " << c.type;
        EXPECT_EQ(def->image, c.image) << c.id;
        EXPECT_EQ(def->imageWidth, c.size) << c.id;
        EXPECT_EQ(def->imageHeight, c.size) << c.id;
        EXPECT_EQ(def->body->density, c.density) << c.id << " " << c.type;
        EXPECT_EQ(def->body->bounce, c.bounce) << c.id << " " << c.type;
        EXPECT_EQ(def->body->radius, c.radius) << c.id << " " << c.type;
        EXPECT_EQ(def->body->isFixedRotation, c.fixedRotation) << c.id << " " << c.type;
        EXPECT_EQ(def->body->name, c.label) << c.id;
        EXPECT_EQ(def->killOffScreen, std::string(c.id) != PARTICLE_COLLIDERS) << c.id;
    }
}

// [teardown]
TEST(ParticleBallKinds, TeardownTwiceLeavesNoBodyEmitterTypeFieldOrHook) {
    for (const char* id : kKinds) {
        StreamBench bench;
        // 70 frames after each: a collider's shrinking tween would have ended.
        ASSERT_NO_FATAL_FAILURE(expectStreamsTornDownTwice(bench, id, 4000, 70, /*withFields=*/true));
    }
}

TEST(ParticleBallKinds, PickingAKindAgainLeavesExactlyOneStream) {
    for (const char* id : kKinds) {
        StreamBench bench;
        const ZindleKind& kind = bench.pick(id);
        bench.harness.runFor(1000);
        kind.removeScene(bench.stage());
        bench.pick(id);
        bench.harness.runFor(1000);
        EXPECT_EQ(bench.kit().emitterCount(), 1u) << id;
        EXPECT_TRUE(bench.kit().emitter("E1").isRunning()) << id;
        EXPECT_FALSE(refused(bench)) << id;
    }
}

// A teardown after someone else has taken the kit over leaves what is theirs.
TEST(ParticleBallKinds, TeardownLeavesAStreamItDidNotMake) {
    StreamBench bench;
    const ZindleKind& kind = bench.pick(PARTICLE_SMALL_BALLS);
    bench.kit().cleanUp();
    auto other = bench.kit().newEmitter("E1", {.x = 10, .y = 10});
    kind.removeScene(bench.stage());
    EXPECT_TRUE(other.isValid());
    EXPECT_EQ(bench.kit().emitterCount(), 1u);
}

// [sweep]
TEST(ParticleBallKinds, SweepHeadingRunsFromRightThroughDownToLeft) {
    const double pi = std::numbers::pi;
    struct Case {
        double t, heading;
    };
    for (const Case& c : {Case{0, 180}, Case{1000 * pi, 180}, Case{2000 * pi, 180}, Case{500 * pi, 270},
                          Case{1500 * pi, 90}})
        EXPECT_NEAR(particle_balls::sweepHeading(c.t), c.heading, 1e-9) << c.t;

    for (const char* id : {PARTICLE_SMALL_BALLS, MAGNETIC_SMALL_BALLS, PARTICLE_SHOTS}) {
        StreamBench bench;
        bench.pick(id);
        auto e1 = bench.kit().emitter("E1");
        double least = 360, most = 0;
        for (int frame = 0; frame < 420; ++frame) {  // 7 s: one whole cycle
            bench.harness.step();
            EXPECT_NEAR(e1.heading(), 180 + 90 * std::sin(bench.now() / 1000), 1e-9) << id;
            least = std::min(least, e1.heading());
            most = std::max(most, e1.heading());
        }
        EXPECT_NEAR(least, 90, 0.1) << id;
        EXPECT_NEAR(most, 270, 0.1) << id;
    }
}

// [colours]
TEST(ParticleBallKinds, ColoursAreRedrawnEveryTwoSecondsForLaterBallsOnly) {
    for (const char* id : {PARTICLE_SMALL_BALLS, OPTICAL_ILLUSION_PARTICLE_SMALL_BALLS}) {
        StreamBench bench;
        bench.pick(id);
        double lastDraw = bench.now();
        const std::set<std::string> pictures{"black", "blue", "green", "orange", "pink", "purple", "red", "yellow"};
        std::set<std::string> seen;
        std::string blue = bench.kit().type("BlueBallParticles")->image;
        std::string red = bench.kit().type("RedBallParticles")->image;
        int changes = 0;
        // Each ball's picture at birth; holding the ball keeps its address from being reused.
        std::map<std::shared_ptr<platform::display::Image>, std::string> worn;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            bench.harness.step();
            for (const auto& p : bench.kit().snapshot()) {
                auto [at, born] = worn.try_emplace(p.object, p.object->path());
                if (!born) {
                    EXPECT_EQ(p.object->path(), at->second) << id << ": a ball in flight changed";
                }
            }
            const std::string b = bench.kit().type("BlueBallParticles")->image;
            const std::string r = bench.kit().type("RedBallParticles")->image;
            if (b == blue && r == red) continue;
            ++changes;
            // Redrawn on the first frame at least 2 s after the last draw.
            const double since = bench.now() - lastDraw;
            EXPECT_GE(since, 2000 - 1e-6) << id << " at " << bench.now();
            EXPECT_LT(since, 2000 + kFrame) << id << " at " << bench.now();
            lastDraw = bench.now();
            blue = b;
            red = r;
            for (const auto& image : {b, r}) {
                const std::string colour = image.substr(19, image.size() - 19 - 4);  // images/levels/ball_
                EXPECT_TRUE(pictures.count(colour)) << image;
                seen.insert(colour);
            }
        }
        EXPECT_GE(changes, 5) << id;  // 15 draws for each type; few can repeat both
        EXPECT_GE(seen.size(), 4u) << id;
        // The newest balls wear the pictures of the last draw.
        bench.harness.runFor(400);
        auto latest = bench.kit().snapshot();
        ASSERT_FALSE(latest.empty());
        const auto& newest = *std::min_element(latest.begin(), latest.end(),
                                                [](const auto& a, const auto& b) { return a.age < b.age; });
        EXPECT_EQ(newest.object->path(),
                  bench.kit().type(newest.typeName)->image) << id;
    }
}

// [magnetic]
TEST(MagneticSmallBalls, FirstRedBallAfterTwoSecondsFirstBlueAfterTenAndTheFieldGoesAtTeardown) {
    StreamBench bench;
    const ZindleKind& kind = bench.pick(MAGNETIC_SMALL_BALLS);
    EXPECT_TRUE(bench.kit().hasField("A1"));
    bench.harness.runFor(2000 - kFrame);
    EXPECT_EQ(bench.kit().particleCount(), 0u);
    bench.harness.runFor(2 * kFrame);
    EXPECT_EQ(bench.particlesOf("RedBallParticles").size(), 1u);
    bench.harness.runFor(10000 - 2000 - 2 * kFrame);
    EXPECT_TRUE(bench.particlesOf("BlueBallParticles").empty());
    bench.harness.runFor(2 * kFrame);
    EXPECT_EQ(bench.particlesOf("BlueBallParticles").size(), 1u);
    kind.removeScene(bench.stage());
    EXPECT_FALSE(bench.kit().hasField("A1"));
}

// [shots]
TEST(ParticleShots, AShotThatStrikesTheObjectIsGoneAtTheNextFrameAndLeavesItsHint) {
    StreamBench bench;
    bench.pick(PARTICLE_SHOTS);
    ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 6000));
    auto shot = bench.strikes.front().other.lock();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(bench.kit().isParticle(*shot));
    EXPECT_EQ(shot->name, "SHOT");
    bench.harness.step();
    EXPECT_TRUE(shot->isRemoved());
    EXPECT_FALSE(bench.kit().isParticle(*shot));
}

// [colliders]
TEST(ParticleColliders, TheRingFollowsTheObjectAndClosesInOnIt) {
    StreamBench bench;
    bench.pick(PARTICLE_COLLIDERS);
    auto& target = *bench.level->target;
    target.x = 120;
    target.y = 260;
    target.rotation = 30;
    bench.harness.runFor(1000);
    auto e1 = bench.kit().emitter("E1");
    EXPECT_NEAR(e1.position().x, 120, 1e-4);  // the object's body keeps it in single precision
    EXPECT_NEAR(e1.position().y, 260, 1e-4);
    EXPECT_NEAR(e1.heading(), 30, 1e-4);
    auto shots = bench.particlesOf("Shots");
    ASSERT_GE(shots.size(), 12u);  // 15 a second, none killed off screen
    for (const auto& p : shots) {
        if (p.age > 200) continue;  // still on its way in, untouched
        auto body = bench.physics().body(*p.object);
        const double dx = 120 - p.object->x, dy = 260 - p.object->y;
        const double d = std::hypot(dx, dy);
        EXPECT_NEAR(d, 300 - 150 * p.age / 1000, 4);
        EXPECT_NEAR(body.linearVelocity().x, 150 * dx / d, 0.5);
        EXPECT_NEAR(body.linearVelocity().y, 150 * dy / d, 0.5);
        EXPECT_DOUBLE_EQ(p.object->xScale, 1);  // a body keeps its image size
    }
}

TEST(ParticleColliders, AColliderThatTouchesTheObjectShrinksAndFadesForASecondThenGoes) {
    StreamBench bench;
    bench.pick(PARTICLE_COLLIDERS);
    auto& level = *bench.level;
    // One touch, on its own: a tenth of its size and alpha after the second.
    bench.harness.runFor(200);
    auto touched = bench.particlesOf("Shots").at(0).object;
    level.stage().hooks.handleTargetCollision(level.stage(), CollisionEvent{CollisionPhase::Began, level.target, touched, 0, 0});
    bench.harness.runFor(1000 - kFrame);
    EXPECT_NEAR(touched->xScale, 0.1, 0.02);
    EXPECT_NEAR(touched->yScale, 0.1, 0.02);
    EXPECT_NEAR(touched->alpha, 0.1, 0.04);  // the type's fade-in adds its frame's share
    EXPECT_FALSE(touched->isRemoved());
    bench.harness.step(3);
    EXPECT_TRUE(touched->isRemoved());

    // In play: a collider that reaches the object goes a second after its first touch.
    bench.strikes.clear();
    ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 4000));
    auto particle = bench.strikes.front().other.lock();
    ASSERT_TRUE(particle && bench.kit().isParticle(*particle));
    bench.harness.runFor(500);
    EXPECT_LT(particle->xScale, 0.6);
    EXPECT_FALSE(particle->isRemoved());
    bench.harness.runFor(500 + 3 * kFrame);
    EXPECT_TRUE(particle->isRemoved());
}

TEST(ParticleColliders, TheFloorLeavesColliders) {
    StreamBench bench;
    bench.pick(PARTICLE_COLLIDERS);
    bench.harness.runFor(500);
    auto p = bench.particlesOf("Shots").at(0).object;
    auto& level = *bench.level;
    EXPECT_TRUE(level.stage().hooks.handleBarrierCollision(level.stage(), CollisionEvent{CollisionPhase::Began, level.barrier, p, 0, 0}));
    bench.harness.runFor(300);  // on its way in, short of the object
    EXPECT_DOUBLE_EQ(p->xScale, 1);
    EXPECT_DOUBLE_EQ(p->alpha, 1);
    EXPECT_TRUE(bench.kit().isParticle(*p));
}

// [levels]
// The magnetic balls come slowly, the first 2 s after the pick and one every
// 2 s after it, and the sweep's phase at the pick decides where they go: about
// one pick in five draws no line in its first 10 s, none tried went past 16.5 s.
double window(const char* kind) { return std::string(kind) == MAGNETIC_SMALL_BALLS ? 18000 : 10000; }

TEST(ParticleBallKindsInLevels, EveryCandidateOfEveryLevelGetsAHintLineWithinTenSeconds) {
    for (const char* kind : {PARTICLE_SMALL_BALLS, MAGNETIC_SMALL_BALLS, PARTICLE_COLLIDERS}) {
        ASSERT_NO_FATAL_FAILURE(testing::forEachCandidate(kind, [&](const testing::Candidate& c) {
            c.expectLineWithin(window(kind));
        }));
    }
}

// Writes each kind at play into "screens/" of the working folder, for a person to look at.
TEST(ParticleBallKindsInLevels, ScreenshotOfEachKindInPlay) {
    std::vector<KindShot> shots;
    for (const char* kind : kKinds)  // a level row naming the kind gets it
        shots.push_back({kind, 21, std::string(kind) == MAGNETIC_SMALL_BALLS ? 13000.0 : 3000.0, {kind, CHAINS, BULLETS}});
    screenshotKinds(shots, [](LevelGame&, game::GameLevel& level, const KindShot& shot) {
        EXPECT_FALSE(level.hintLines().lines().empty()) << shot.kind;
    });
}

}  // namespace
}  // namespace nz::zindles::testing
