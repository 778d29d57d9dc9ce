// The falling-body kinds in a level laid out for play: what each wave drops
// and where, the wave period and its fade-out, the duck's outline, the bombs'
// sparks and explosions, teardowns that leave nothing behind, and the kinds
// in the levels that offer them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "game/level_table.h"
#include "level_game_support.h"
#include "platform/runtime/runtime.h"
#include "platform/sprites/sprites.h"
#include "stream_bench.h"
#include "zindles/falling.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::display::DisplayObject;
using platform::display::Image;
using platform::sprites::Sprite;
using ImagePtr = std::shared_ptr<Image>;
using Op = platform::audio::RecordingAudio::Op;

constexpr double kFrame = platform::Runtime::kFrameMs;

// The stream bench, with looks at the falling kinds' pictures, sprites and sound requests.
struct FallingBench : StreamBench {
    // The kind's pictures in the player layer: live images other than the
    // hidden object, its control and the explosion sprites.
    std::vector<ImagePtr> dropped() {
        std::vector<ImagePtr> found;
        for (const auto& child : level->playerGroup->children()) {
            auto image = std::dynamic_pointer_cast<Image>(child);
            if (!image || image->isRemoved() || image == level->target || image == level->rotate) continue;
            if (std::dynamic_pointer_cast<Sprite>(image) || runtime().particles().isParticle(*image)) continue;
            found.push_back(image);
        }
        return found;
    }
    std::vector<std::shared_ptr<Sprite>> sprites() const {
        std::vector<std::shared_ptr<Sprite>> found;
        for (const auto& child : level->playerGroup->children())
            if (auto sprite = std::dynamic_pointer_cast<Sprite>(child); sprite && !sprite->isRemoved())
                found.push_back(sprite);
        return found;
    }
    // Every play asked of a stem, sounded or refused on a busy channel.
    int requestsOf(std::string_view stem) {
        int n = 0;
        for (const auto& call : audio().calls())
            if (call.op == Op::play && call.file == std::string(stem) + "_ogg.ogg") ++n;
        return n;
    }
    CollisionEvent began(const std::shared_ptr<DisplayObject>& other) const {
        return {CollisionPhase::Began, level->target, other, 0, 0};
    }

};

bool isWhole(double v) { return v == std::floor(v); }

// [all six]
TEST(FallingKinds, TeardownTwiceLeavesNoBodyTimerEmitterOrHook) {
    for (const char* id : {BIG_BALLS, OBJECTS, SMALL_BALLS, DUCK, BURGER, BOMB}) {
        FallingBench bench;
        auto& kit = bench.runtime().particles();
        expectTornDownTwice(
            bench, id,
            {.ms = 6300,  // every kind has replaced its first wave; fades are under way
             .settleFrames = 40,  // fading bodies finish and leave
             .inPlay = [&] { EXPECT_FALSE(isDefault(bench.stage().hooks.handleTargetCollision)) << id; },
             .afterEach =
                 [&](int) {
                     EXPECT_TRUE(isDefault(bench.stage().hooks.handleTargetCollisionSound)) << id;
                     EXPECT_EQ(kit.emitterCount() + kit.typeCount() + kit.particleCount(), 0u) << id;
                     EXPECT_FALSE(bench.inPlay().targetHitSound) << id;
                 }});
        // The next kind may use the bombs' emitter names again.
        EXPECT_TRUE(kit.newEmitter("emitter1")) << id;
    }
}

TEST(FallingKinds, WavesDropTheirBodiesAndReplaceThemEachPeriod) {
    struct Case {
        const char* id;
        double gravityY;
        std::size_t perWave;
        double period;
        const char* sound;
        bool randomDrop;
    };
    for (const Case& c : {Case{BIG_BALLS, 1, 5, 6000, "plastic", false}, Case{OBJECTS, 1, 11, 6000, "metal", false},
                          Case{SMALL_BALLS, 2, 16, 6000, "plastic", true}, Case{DUCK, 2, 5, 4000, "duck", true},
                          Case{BURGER, 2, 5, 6000, "fabric", true}, Case{BOMB, 2, 3, 3000, "explosion", true}}) {
        FallingBench bench;
        bench.pick(c.id);
        expectGravity(bench, c.id, c.gravityY);
        const auto first = bench.dropped();
        ASSERT_EQ(first.size(), c.perWave) << c.id;
        for (const auto& body : first) {
            EXPECT_TRUE(bench.physics().body(*body)) << c.id;
            if (!c.randomDrop) continue;
            EXPECT_TRUE(isWhole(body->x) && body->x >= 1 && body->x <= 320) << c.id << " x " << body->x;
            EXPECT_TRUE(isWhole(body->y) && body->y >= -100 && body->y <= -1) << c.id << " y " << body->y;
        }

        bench.harness.runFor(c.period - kFrame);
        for (const auto& body : first) EXPECT_DOUBLE_EQ(body->alpha, 1) << c.id << " retired early";
        bench.harness.step(3);
        const auto next = bench.dropped();
        std::size_t fresh = 0, fading = 0;
        for (const auto& body : next) {
            if (std::find(first.begin(), first.end(), body) == first.end()) {
                ++fresh;
            } else if (body->alpha < 1 && bench.physics().body(*body)) {
                ++fading;  // still falling and colliding while it fades
            }
        }
        EXPECT_EQ(fresh, c.perWave) << c.id;
        EXPECT_EQ(fading, c.perWave) << c.id;
        bench.harness.runFor(500);
        for (const auto& body : first) EXPECT_TRUE(body->isRemoved()) << c.id << " fade of 500 ms";
        EXPECT_EQ(bench.dropped().size(), c.perWave) << c.id;

        bench.harness.runFor(3 * c.period);
        EXPECT_FALSE(bench.strikes.empty()) << c.id;
        EXPECT_GE(bench.playsOf(c.sound), 1) << c.id;
        for (const auto& call : bench.audio().plays()) EXPECT_EQ(call.channel, 4) << c.id;
    }
}

// [BIG_BALLS, SMALL_BALLS, OBJECTS]
TEST(BigBalls, FiveTurnedBallsSideBySideAtTheSlots) {
    FallingBench bench;
    bench.pick(BIG_BALLS);
    const auto balls = bench.dropped();
    ASSERT_EQ(balls.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(balls[k]->path(), "images/levels/super_ball.png");
        EXPECT_NEAR(balls[k]->x, (k + 1) * 320.0 / 6, 1e-9);
        EXPECT_DOUBLE_EQ(balls[k]->y, -20);
        EXPECT_DOUBLE_EQ(balls[k]->width(), 48);  // its own size
        EXPECT_TRUE(isWhole(balls[k]->rotation) && balls[k]->rotation >= 1 && balls[k]->rotation <= 360);
    }
    // Radius 24, 53.3 apart: they fall without touching one another.
    bench.harness.runFor(1500);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(balls[k]->x, (k + 1) * 320.0 / 6, 0.01);
        EXPECT_NEAR(balls[k]->y, balls[0]->y, 0.01);
    }
}

TEST(SmallBalls, EveryWaveHoldsTwoOfEachColourBlueFirst) {
    FallingBench bench;
    bench.pick(SMALL_BALLS);
    for (int wave = 1; wave <= 2; ++wave) {
        std::vector<ImagePtr> balls;
        for (const auto& ball : bench.dropped())
            if (ball->alpha == 1) balls.push_back(ball);
        ASSERT_EQ(balls.size(), 16u) << wave;
        EXPECT_EQ(balls[0]->path(), "images/levels/ball_blue.png");
        EXPECT_EQ(balls[7]->path(), "images/levels/ball_black.png");
        EXPECT_EQ(balls[15]->path(), "images/levels/ball_black.png");
        std::map<std::string, int> colours;
        for (const auto& ball : balls) {
            ++colours[ball->path()];
            EXPECT_DOUBLE_EQ(ball->width(), 18);
        }
        EXPECT_EQ(colours.size(), 8u) << wave;
        for (const auto& [path, n] : colours) EXPECT_EQ(n, 2) << path;
        bench.harness.runFor(6000 + 2 * kFrame);
    }
}

TEST(Objects, ElevenPiecesAtTheirColumnsRefilledEachWave) {
    struct Piece {
        const char* image;
        double x;
        int n;
    };
    const std::vector<Piece> pieces = {
        {"images/levels/triangle.png", 80, 160},     {"images/levels/triangle.png", 170, 160},
        {"images/levels/pentagon.png", 80, 70},      {"images/levels/pentagon.png", 170, 70},
        {"images/levels/crate.png", 150, 250},       {"images/levels/crateB.png", 250, 250},
        {"images/levels/crateC.png", 260, 50},       {"images/levels/soccer_ball.png", 80, 320},
        {"images/levels/super_ball.png", 260, 340}, {"images/levels/super_ball.png", 240, 130},
        {"images/levels/super_ball.png", 250, 180},
    };
    FallingBench bench;
    bench.pick(OBJECTS);
    std::vector<ImagePtr> previous;
    for (int wave = 1; wave <= 2; ++wave) {
        std::vector<ImagePtr> objects;
        for (const auto& o : bench.dropped())
            if (std::find(previous.begin(), previous.end(), o) == previous.end()) objects.push_back(o);
        ASSERT_EQ(objects.size(), pieces.size()) << wave;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(objects[i]->path(), pieces[i].image) << wave << " " << i;
            EXPECT_DOUBLE_EQ(objects[i]->x, pieces[i].x) << i;
            EXPECT_TRUE(isWhole(objects[i]->y) && objects[i]->y <= -1 && objects[i]->y >= -pieces[i].n) << i;
        }
        EXPECT_DOUBLE_EQ(objects[0]->height(), 70);  // the triangle at its own size
        previous = objects;
        // The next wave is read where it was built: the world stands still meanwhile.
        bench.harness.runFor(6000 - kFrame);
        bench.physics().pause();
        bench.harness.step(2);
    }
    for (const auto& o : previous) EXPECT_TRUE(bench.physics().body(*o)) << "the new wave has its bodies";
}

// [DUCK, BURGER]
TEST(DuckAndBurger, BodiesCollideWithTheDuckOutlineNotTheirBox) {
    for (const char* id : {DUCK, BURGER}) {
        FallingBench bench;
        bench.pick(id);
        bench.physics().setGravity(0, 0);
        auto bodies = bench.dropped();
        ASSERT_EQ(bodies.size(), 5u) << id;
        for (std::size_t i = 1; i < bodies.size(); ++i) removeObject(bodies[i]);
        auto duck = bodies[0];
        duck->x = 160;
        duck->y = 100;
        duck->rotation = 0;
        bench.physics().body(*duck).setLinearVelocity(0, 0);
        bench.physics().body(*duck).setAngularVelocity(0);

        // A pellet falls at x 169: the picture's box would stop it 12.5 above
        // the centre, the duck's tail only 4.5 above.
        auto pellet = bench.runtime().display().newCircle(169, 40, 2, bench.level->playerGroup.get());
        auto body = bench.physics().addBody(pellet, {.parts = {{.radius = 2}}, .isBullet = true});
        body.setLinearVelocity(0, 300);
        std::optional<double> contactY;
        body.setCollisionListener([&](const platform::physics::CollisionEvent& event) {
            if (event.phase == CollisionPhase::Began && event.other == duck && !contactY) contactY = pellet->y;
        });
        bench.harness.runFor(500);
        ASSERT_TRUE(contactY) << id;
        EXPECT_GT(*contactY, 100 - 12.5 - 2 + 3) << id;
        EXPECT_NEAR(*contactY, 100 - 4.5 - 2, 3) << id;
    }
}

// [BOMB]
struct BombBench : FallingBench {
    BombBench() { pick(BOMB); }
    platform::particles::Particles& kit() { return runtime().particles(); }
    std::vector<ImagePtr> bombs() { return dropped(); }
};

TEST(Bomb, EachBombSparksFromAboveItsFuseAndCarriesAHiddenExplosion) {
    BombBench bench;
    const auto bombs = bench.bombs();
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_TRUE(bench.kit().hasType("ElectricSparks"));
    const auto sprites = bench.sprites();
    ASSERT_EQ(sprites.size(), 3u);
    for (int i = 1; i <= 3; ++i) {
        const auto& bomb = bombs[i - 1];
        EXPECT_EQ(bomb->path(), "images/levels/bomb.png");
        EXPECT_DOUBLE_EQ(bomb->width(), 25);
        EXPECT_DOUBLE_EQ(bomb->height(), 33);
        auto emitter = bench.kit().emitter("emitter" + std::to_string(i));
        ASSERT_TRUE(emitter) << i;
        EXPECT_EQ(emitter.display()->parent(), bench.level->playerGroup.get());
        EXPECT_TRUE(emitter.isRunning() && emitter.isLooping() && !emitter.isMarkerShown());
        EXPECT_DOUBLE_EQ(emitter.heading(), 180);
        EXPECT_DOUBLE_EQ(emitter.position().x, bomb->x);
        EXPECT_DOUBLE_EQ(emitter.position().y, bomb->y - 15);
        EXPECT_FALSE(sprites[i - 1]->isVisible);
        EXPECT_EQ(sprites[i - 1]->sequence(), "explosion");
        EXPECT_DOUBLE_EQ(sprites[i - 1]->x, 0);
        EXPECT_DOUBLE_EQ(sprites[i - 1]->y, -100);
    }
    std::vector<double> startY;
    for (const auto& bomb : bombs) startY.push_back(bomb->y);
    bench.harness.runFor(1000);
    // 40 a second from each of three fuses, living 500 ms.
    EXPECT_NEAR(static_cast<double>(bench.kit().particleCount()), 60, 6);
    for (int i = 1; i <= 3; ++i) {  // the emitters followed their bombs down
        auto emitter = bench.kit().emitter("emitter" + std::to_string(i));
        EXPECT_NEAR(emitter.position().y, bombs[i - 1]->y - 15, 3) << i;
        EXPECT_GT(emitter.position().y, startY[i - 1] - 15 + 40) << i;
    }
    for (const auto& p : bench.kit().snapshot()) {
        EXPECT_EQ(p.object->parent(), bench.level->playerGroup.get());
        EXPECT_EQ(p.object->blendMode, platform::display::BlendMode::Add);
    }
}

TEST(Bomb, FirstStrikeExplodesOnceAndTheExplosionPlaysOutPastItsWave) {
    BombBench bench;
    auto bombs = bench.bombs();
    auto sprites = bench.sprites();
    // Bomb 1 high over the object, the others out of its way.
    bombs[0]->x = 160;
    bombs[0]->y = -80;
    bombs[1]->x = 20;
    bombs[2]->x = 300;
    while (bench.strikes.empty() && bench.runtime().time().now() < 2900) bench.harness.step();
    ASSERT_FALSE(bench.strikes.empty());
    const double struck = bench.runtime().time().now();
    EXPECT_GT(struck, 1900);  // so the explosion outlasts its wave
    EXPECT_EQ(bench.strikes[0].other.lock(), bombs[0]);  // the exploding strike draws its line
    EXPECT_EQ(bench.requestsOf("explosion"), 1);
    EXPECT_FALSE(bombs[0]->isVisible);
    EXPECT_FALSE(bench.kit().emitter("emitter1").isRunning());
    EXPECT_TRUE(bench.kit().emitter("emitter2").isRunning());
    EXPECT_TRUE(sprites[0]->isVisible && sprites[0]->isPlaying());
    EXPECT_NEAR(sprites[0]->x, 160, 1);
    EXPECT_NEAR(sprites[0]->y, bombs[0]->y, 2);
    EXPECT_FALSE(sprites[1]->isVisible);

    // A second strike by the same bomb is silent and sets nothing off.
    bench.stage().hooks.handleTargetCollision(bench.stage(), bench.began(bombs[0]));
    EXPECT_EQ(bench.requestsOf("explosion"), 1);
    EXPECT_EQ(bench.sprites().size(), 3u);

    // The wave changes at 3 s while the explosion plays on; it hides 1200 ms
    // after the strike and goes, and the unexploded bombs' explosions go at once.
    bench.harness.runFor(3000 + kFrame - bench.runtime().time().now());
    EXPECT_TRUE(sprites[0]->isVisible);
    EXPECT_FALSE(sprites[0]->isRemoved());
    EXPECT_TRUE(sprites[1]->isRemoved() && sprites[2]->isRemoved());
    bench.harness.runFor(struck + 1200 - kFrame - bench.runtime().time().now());
    EXPECT_TRUE(sprites[0]->isVisible);
    bench.harness.step(2);
    EXPECT_FALSE(sprites[0]->isVisible);
    EXPECT_TRUE(sprites[0]->isRemoved());
    EXPECT_EQ(bench.requestsOf("explosion"), 1);
}

TEST(Bomb, ExplodedBombFallsThroughTheObjectAndAMissLiesSparkingOnTheFloor) {
    BombBench bench;
    auto bombs = bench.bombs();
    bombs[0]->x = 160;
    bombs[0]->y = 150;  // just over the object, whose top is at 180
    bombs[1]->x = 20;
    bombs[1]->y = 440;
    bombs[2]->x = 300;
    bombs[2]->y = 440;
    bench.harness.runFor(2900);
    EXPECT_EQ(bench.requestsOf("explosion"), 1);
    EXPECT_TRUE(bench.physics().body(*bombs[0]).isSensor());
    EXPECT_GT(bombs[0]->y, 300 + 13);  // below the object's bottom edge
    for (int i : {1, 2}) {
        EXPECT_NEAR(bombs[i]->y, 480 - 13, 1.5) << i;
        EXPECT_TRUE(bombs[i]->isVisible) << i;
        EXPECT_FALSE(bench.physics().body(*bombs[i]).isSensor()) << i;
        EXPECT_GT(bench.kit().emitter("emitter" + std::to_string(i + 1)).particleCount(), 5u) << i;
    }
}

TEST(Bomb, WaveChangeClearsEverySparkBeforeTheNewFusesStart) {
    BombBench bench;
    const auto old = bench.bombs();
    bench.harness.runFor(3000 - kFrame);
    EXPECT_GT(bench.kit().particleCount(), 20u);
    bench.harness.step();  // the wave changes in this frame's timers; the hook then emits
    auto fresh = bench.bombs();
    std::erase_if(fresh, [&](const ImagePtr& b) { return std::find(old.begin(), old.end(), b) != old.end(); });
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_LT(bench.kit().particleCount(), 10u);
    for (const auto& p : bench.kit().snapshot()) EXPECT_LT(p.age, kFrame + 1);
    for (int i = 1; i <= 3; ++i) {
        auto emitter = bench.kit().emitter("emitter" + std::to_string(i));
        ASSERT_TRUE(emitter) << i;
        EXPECT_NEAR(emitter.position().x, fresh[i - 1]->x, 0.01);
    }
    EXPECT_EQ(bench.kit().emitterCount(), 3u);
}

TEST(Bomb, LateStrikeOfARetiredBombLeavesTheCurrentWaveAlone) {
    BombBench bench;
    const auto old = bench.bombs();
    bench.harness.runFor(3000 + kFrame);
    auto fresh = bench.bombs();
    std::erase_if(fresh, [&](const ImagePtr& b) { return std::find(old.begin(), old.end(), b) != old.end(); });
    ASSERT_EQ(fresh.size(), 3u);
    const int heard = bench.requestsOf("explosion");
    ASSERT_FALSE(old[0]->isRemoved());  // still fading
    EXPECT_FALSE(bench.stage().hooks.handleTargetCollision(bench.stage(), bench.began(old[0])));
    EXPECT_EQ(bench.requestsOf("explosion"), heard);
    EXPECT_TRUE(fresh[0]->isVisible);
    EXPECT_TRUE(bench.kit().emitter("emitter1").isRunning());
    // Anything else that strikes is no bomb: silent, and no answer.
    EXPECT_FALSE(bench.stage().hooks.handleTargetCollision(bench.stage(), bench.began(bench.level->rotate)));
    EXPECT_EQ(bench.requestsOf("explosion"), heard);
}

TEST(Bomb, RepickStartsCleanWithoutRefusals) {
    BombBench bench;
    bench.harness.runFor(4000);
    bench.kind(BOMB).removeScene(bench.stage());
    const std::size_t lines = bench.harness.consoleLines().size();
    bench.pick(BOMB);
    EXPECT_EQ(bench.harness.consoleLines().size(), lines);
    EXPECT_EQ(bench.kit().emitterCount(), 3u);
    EXPECT_EQ(bench.bombs().size(), 3u);
}

// [in the levels]
TEST(FallingKindsInLevels, EveryCandidateOfEveryLevelGetsAHintLineWithinTenSeconds) {
    for (const char* kind : {SMALL_BALLS, DUCK, BOMB, BURGER}) {
        ASSERT_NO_FATAL_FAILURE(testing::forEachCandidate(kind, [&](const testing::Candidate& c) {
            c.expectLineWithin(10000);
            c.level.destroyObjects();  // as every way out of a level does
        }));
    }
}

// Writes each kind at play into "screens/" of the working folder, for a person
// to look at. No level offers BIG_BALLS or OBJECTS: level 2 is given them.
TEST(FallingKindsInLevels, ScreenshotOfEachKindInPlay) {
    screenshotKinds({{BIG_BALLS, 2, 3500}, {OBJECTS, 2, 3500}, {SMALL_BALLS, 7, 3000}, {DUCK, 5, 2500},
                     {BURGER, 8, 2500}, {BOMB, 3, 1000}},
                    [](LevelGame& g, game::GameLevel& level, const KindShot& shot) {
                        // The bombs are caught with an explosion under way.
                        if (std::string(shot.kind) != BOMB) return;
                        while (level.hintLines().lines().empty() && g.runtime().time().now() < 12000) g.harness.step();
                        g.harness.step(15);
                    });
}

}  // namespace
}  // namespace nz::zindles::testing
