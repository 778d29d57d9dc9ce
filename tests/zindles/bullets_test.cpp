// The bullet and sensor kinds: their waves and launch speeds, what each does
// at the hidden object and at the floor, teardowns that leave nothing behind
// however often they run, and the kinds in the levels that offer them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "foundation/settings.h"
#include "game/level_table.h"
#include "level_game_support.h"
#include "platform/runtime/runtime.h"
#include "zindles/bullets.h"
#include "zindles_support.h"

namespace nz::zindles::testing {
namespace {

using platform::display::Circle;
using platform::display::DisplayObject;
using platform::physics::BodyType;
using CirclePtr = std::shared_ptr<Circle>;

constexpr double kFrame = platform::Runtime::kFrameMs;

double slot(int k) { return k * 320.0 / 11; }
// Points per second that a one-step force of `newtons` gives a body of `kg` from rest.
double launchSpeed(double newtons, double kg) { return newtons / 60 / kg * 60; }
double vy(KindBench& bench, const DisplayObject& object) { return bench.physics().body(object).linearVelocity().y; }
bool overObject(double x) { return x > 100 && x < 220; }  // the bench's object is 120 wide at x 160

// The lights in the player layer, oldest first.
std::vector<CirclePtr> lightsOf(const KindBench& bench) {
    std::vector<CirclePtr> found;
    for (const auto& child : bench.level->playerGroup->children())
        if (auto circle = std::dynamic_pointer_cast<Circle>(child); circle && !circle->isRemoved())
            found.push_back(circle);
    return found;
}

platform::display::Color red(double shade) { return {static_cast<float>(shade / 255), 0, 0, 1}; }

// [all five]
TEST(BulletKinds, EachSetsItsGravityStrikesTheObjectAndSoundsItsHit) {
    expectEachStrikesAndSounds({{BULLETS, "metal", 0}, {STICKY_BULLETS, "metal", 1.5}, {SONAR, "sonar", 0},
                                {DEPTH_BALLS, "wood", 0}, {DEPTH_BALLS_ROWS, "wood", 0}},
                               3900 /* before any kind's second wave */, /*reachesFloor=*/true);
}

TEST(BulletKinds, TeardownTwiceLeavesNoBodyTimerOrHookAndTheFloorWhereItWas) {
    for (const char* id : {BULLETS, STICKY_BULLETS, SONAR, DEPTH_BALLS, DEPTH_BALLS_ROWS}) {
        KindBench bench;
        expectTornDownTwice(bench, id,
                            {.ms = 7000,  // a second wave, or several rows, are out
                             .settleFrames = 40,  // what was still fading finishes and leaves
                             .inPlay =
                                 [&] {
                                     EXPECT_FALSE(isDefault(bench.stage().hooks.handleTargetCollision)) << id;
                                     EXPECT_FALSE(isDefault(bench.stage().hooks.handleBarrierCollision)) << id;
                                 },
                             .afterEach = [&](int) { EXPECT_DOUBLE_EQ(bench.level->barrier->y, 485) << id; }});
        EXPECT_TRUE(bench.physics().isRunning()) << id;
    }
}

// [BULLETS]
TEST(Bullets, TenFlySideBySideAtOneSpeedAndLieUnseenOnTheFloorUntilTheNextWave) {
    KindBench bench;
    bench.pick(BULLETS);
    auto wave = bench.imagesOf("images/levels/bullet.png");
    ASSERT_EQ(wave.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        const auto& bullet = *wave[static_cast<std::size_t>(k - 1)];
        EXPECT_DOUBLE_EQ(bullet.x, slot(k));
        EXPECT_DOUBLE_EQ(bullet.y, -20);
        EXPECT_DOUBLE_EQ(bullet.rotation, 180);
        EXPECT_DOUBLE_EQ(bullet.width(), 10);
        EXPECT_DOUBLE_EQ(bullet.height(), 57);
    }

    bench.harness.step(30);
    const double speed = launchSpeed(80, 3 * (10.0 / 60) * (57.0 / 60));
    for (const auto& bullet : wave) {
        EXPECT_NEAR(vy(bench, *bullet), speed, 0.5);
        EXPECT_NEAR(bullet->y, wave[0]->y, 1e-6);
        EXPECT_NEAR(bullet->rotation, 180, 1e-3);
    }

    bench.harness.runFor(6000 - bench.runtime().time().now());
    for (const auto& bullet : wave) {
        ASSERT_FALSE(bullet->isRemoved());
        const bool struck = std::any_of(bench.strikes.begin(), bench.strikes.end(),
                                        [&](const auto& strike) { return strike.other.lock() == bullet; });
        // The four over the object struck it and glanced back; the others
        // reached the floor and lie there unseen, still bodies.
        EXPECT_EQ(struck, overObject(bullet->x)) << bullet->x;
        EXPECT_DOUBLE_EQ(bullet->alpha, struck ? 1 : 0) << bullet->x;
        EXPECT_TRUE(bench.physics().body(*bullet));
    }

    bench.harness.runFor(6200 + kFrame - bench.runtime().time().now());
    auto next = bench.imagesOf("images/levels/bullet.png");
    std::size_t fresh = 0;
    for (const auto& bullet : next)
        if (std::find(wave.begin(), wave.end(), bullet) == wave.end() && bullet->y < 0) ++fresh;
    EXPECT_EQ(fresh, 10u);
    EXPECT_FALSE(wave[4]->isRemoved());  // fading out, 100 ms
    bench.harness.runFor(150);
    for (const auto& bullet : wave) EXPECT_TRUE(bullet->isRemoved());
}

// [STICKY_BULLETS]
TEST(StickyBullets, ADrillBitCrossingTheObjectIsBrakedInsideAndPushedOnAfter) {
    KindBench bench;
    bench.pick(STICKY_BULLETS);
    auto bits = bench.imagesOf("images/levels/drillbit.png");
    ASSERT_EQ(bits.size(), 10u);
    EXPECT_DOUBLE_EQ(bits[0]->rotation, 0);
    EXPECT_DOUBLE_EQ(bits[0]->width(), 7);
    EXPECT_TRUE(bench.physics().body(*bits[0]).isSensor());
    auto crossing = bits[4];  // x 145.5, over the object
    auto missing = bits[0];

    const double kg = 2 * (7.0 / 60) * (57.0 / 60);
    const double fall = 1.5 * 60 / 60;  // points per second gained each frame
    struct Jump {
        double time, dv, y;
    };
    std::vector<Jump> jumps;
    double before = 0, beforeMissing = 0;
    bool missingSteady = true;
    while (bench.runtime().time().now() < 3600 && !crossing->isRemoved()) {
        bench.harness.step();
        const double v = vy(bench, *crossing), w = vy(bench, *missing);
        if (std::abs(v - before - fall) > 1) jumps.push_back({bench.runtime().time().now(), v - before, crossing->y});
        if (bench.runtime().time().now() > 2 * kFrame && std::abs(w - beforeMissing - fall) > 1) missingSteady = false;
        before = v;
        beforeMissing = w;
        EXPECT_NEAR(crossing->x, slot(5), 1e-3);
        EXPECT_NEAR(crossing->rotation, 0, 1e-3);
    }
    // The launch, the brake at the object's top and the push at its bottom.
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_NEAR(jumps[0].dv, launchSpeed(1, kg) + fall, 0.1);
    EXPECT_NEAR(jumps[1].dv, -launchSpeed(15, kg) + fall, 0.1);
    EXPECT_NEAR(jumps[1].y + 28.5, 180, 10);
    EXPECT_NEAR(jumps[2].dv, launchSpeed(20, kg) + fall, 0.1);
    EXPECT_NEAR(jumps[2].y - 28.5, 300, 12);
    EXPECT_TRUE(missingSteady);
    EXPECT_FALSE(bench.strikes.empty());  // its strike draws a hint line

    // At the floor it sinks through as it fades, and is gone.
    bench.harness.runFor(3990 - bench.runtime().time().now());
    EXPECT_TRUE(crossing->isRemoved());
    EXPECT_TRUE(missing->isRemoved());
}

// [SONAR]
TEST(Sonar, ACurtainOf160TurnsBackAtTheObjectFadesThereAndDrawsNoLine) {
    KindBench bench;
    bench.pick(SONAR);
    auto curtain = bench.imagesOf("images/levels/sonar.png");
    ASSERT_EQ(curtain.size(), 160u);
    for (std::size_t i = 0; i < curtain.size(); ++i) {
        EXPECT_DOUBLE_EQ(curtain[i]->x, 2.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(curtain[i]->y, -20);
        EXPECT_DOUBLE_EQ(curtain[i]->rotation, 180);
        EXPECT_EQ(curtain[i]->blendMode, platform::display::BlendMode::Add);
    }
    const double kg = 3 * (2.0 / 60) * (5.0 / 60);
    bench.harness.step(10);
    EXPECT_NEAR(vy(bench, *curtain[0]), launchSpeed(2, kg), 0.1);

    bench.harness.runFor(3000 - bench.runtime().time().now());
    EXPECT_GT(bench.targetEvents, 0);
    EXPECT_TRUE(bench.strikes.empty());  // no hint line, whatever strikes
    EXPECT_GE(bench.playsOf("sonar"), 1);
    for (const auto& part : curtain) {
        if (std::abs(part->x - 160) < 58) {
            ASSERT_FALSE(part->isRemoved()) << part->x;
            EXPECT_NEAR(vy(bench, *part), -0.1 * launchSpeed(2, kg), 0.1) << part->x;
            EXPECT_LT(part->y, 180);
            EXPECT_GT(part->alpha, 0.3);
            EXPECT_LT(part->alpha, 0.9);
        } else if (std::abs(part->x - 160) > 64) {
            EXPECT_TRUE(part->isRemoved()) << part->x;  // faded at the floor
        }
    }

    // A further strike of an echoing part does not turn it again.
    auto& level = *bench.level;
    auto echo = curtain[80];
    const double alpha = echo->alpha;
    EXPECT_TRUE(level.stage().hooks.handleTargetCollision(level.stage(), {CollisionPhase::Began, level.target, echo, 0, 0}));
    bench.harness.step();
    EXPECT_NEAR(vy(bench, *echo), -0.1 * launchSpeed(2, kg), 0.1);
    EXPECT_NEAR(echo->alpha, alpha - kFrame / 4000, 0.01);

    bench.harness.runFor(5000 + kFrame - bench.runtime().time().now());
    EXPECT_TRUE(echo->isRemoved());  // the old curtain goes at once
    EXPECT_EQ(bench.imagesOf("images/levels/sonar.png").size(), 160u);
}

// [DEPTH_BALLS]
TEST(DepthBalls, EachLightIsShadedByTheDepthOfItsFirstStrikeThenRisesBackUp) {
    KindBench bench;
    bench.level->target->rotation = 45;  // a diamond: the slots meet it at different depths
    bench.pick(DEPTH_BALLS);
    auto lights = lightsOf(bench);
    ASSERT_EQ(lights.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        const auto& light = *lights[static_cast<std::size_t>(k - 1)];
        EXPECT_DOUBLE_EQ(light.x, slot(k));
        EXPECT_DOUBLE_EQ(light.y, -20);
        EXPECT_DOUBLE_EQ(light.contentBounds().width(), 20);
    }
    const double kg = 3 * std::numbers::pi * (10.0 / 60) * (10.0 / 60);
    bench.harness.step(5);
    EXPECT_NEAR(vy(bench, *lights[0]), launchSpeed(150, kg), 0.5);

    bench.harness.runFor(1500 - bench.runtime().time().now());
    const platform::display::Color white{1, 1, 1, 1};
    auto shade = [&](int k) { return lights[static_cast<std::size_t>(k - 1)]->fill; };
    // The two nearest the top corner struck first; deeper strikes are darker.
    EXPECT_EQ(shade(5), red(255));
    EXPECT_EQ(shade(6), red(255));
    EXPECT_EQ(shade(4), shade(7));
    EXPECT_EQ(shade(3), shade(8));
    EXPECT_LT(shade(4).r, 1);
    EXPECT_LT(shade(3).r, shade(4).r);
    EXPECT_GT(shade(3).r, 0);
    EXPECT_EQ(shade(4).g, 0);
    for (int k : {1, 2, 9, 10}) EXPECT_EQ(shade(k), white) << k;
    for (const auto& light : lights) {
        EXPECT_EQ(bench.physics().body(*light).type(), BodyType::Dynamic);
        EXPECT_NEAR(vy(bench, *light), -launchSpeed(40, kg), 0.5);  // stopped, then pushed up once
        EXPECT_LT(light->y, 470);
    }

    // A light let go does not land again, whatever the floor reports.
    auto& level = *bench.level;
    EXPECT_TRUE(level.stage().hooks.handleBarrierCollision(level.stage(), {CollisionPhase::Began, level.barrier, lights[0], 0, 0}));
    bench.harness.step();
    EXPECT_EQ(bench.physics().body(*lights[0]).type(), BodyType::Dynamic);
    EXPECT_NEAR(vy(bench, *lights[0]), -launchSpeed(40, kg), 0.5);

    // Rising back through the object it strikes again: lines, but the shade stays.
    const std::size_t strikes = bench.strikes.size();
    const auto shade3 = shade(3);
    bench.harness.runFor(3900 - bench.runtime().time().now());
    EXPECT_GT(bench.strikes.size(), strikes);
    EXPECT_EQ(shade(3), shade3);

    // The next wave is measured from its own first strike: turned flat, the
    // object meets the four over it at one depth.
    level.target->rotation = 0;
    bench.harness.runFor(200);
    for (const auto& light : lights) EXPECT_TRUE(light->isRemoved());
    auto next = lightsOf(bench);
    ASSERT_EQ(next.size(), 10u);
    for (const auto& light : next) EXPECT_EQ(light->fill, white);
    bench.harness.runFor(1200);
    for (const auto& light : next) EXPECT_EQ(light->fill, overObject(light->x) ? red(255) : white) << light->x;
}

// [DEPTH_BALLS_ROWS]
TEST(DepthBallsRows, RowsStackTwentyPointsHigherUntilOneMissesThenTheScanStartsAgain) {
    KindBench bench;
    bench.pick(DEPTH_BALLS_ROWS);
    auto& floor = *bench.level->barrier;
    EXPECT_DOUBLE_EQ(floor.y, 350);
    auto& time = bench.runtime().time();

    // Each row: where its floor was, whether it struck, how long after it landed the next came.
    struct Row {
        double floorY;
        bool struck;
        double wait;
    };
    std::vector<Row> rows;
    std::vector<CirclePtr> row = lightsOf(bench);
    ASSERT_EQ(row.size(), 10u);
    while (rows.size() < 12 && time.now() < 30000) {
        const double floorY = floor.y;
        while (bench.physics().body(*row[0]).type() != BodyType::Static) bench.harness.step();
        const double landed = time.now();
        bench.harness.step(2);  // settled 10 ms after
        bool struck = false;
        for (const auto& light : row) {
            EXPECT_DOUBLE_EQ(light->y, floorY - 10) << floorY;
            EXPECT_EQ(bench.physics().body(*light).type(), BodyType::Static);
            EXPECT_FALSE(bench.physics().body(*light).isSensor());
            if (overObject(light->x)) {
                struck = struck || light->fill.g == 0;
            } else {
                EXPECT_EQ(light->fill, (platform::display::Color{1, 1, 1, 1}));
            }
        }
        while (floor.y == floorY && time.now() < 30000) bench.harness.step();
        rows.push_back({floorY, struck, time.now() - landed});
        auto all = lightsOf(bench);
        row.assign(all.end() - 10, all.end());
        if (!struck) {
            EXPECT_EQ(all.size(), 10u);  // every old row is gone
            break;
        }
    }
    ASSERT_GE(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(rows[i].floorY, 350 - 20 * static_cast<double>(i));
        EXPECT_NEAR(rows[i].wait, rows[i].struck ? 150 : 3000, kFrame + 1) << i;
    }
    // Rows strike while the floor is below the object's top (y 180), and the first above it misses.
    EXPECT_TRUE(rows[rows.size() - 2].struck);
    EXPECT_FALSE(rows.back().struck);
    EXPECT_LT(rows.back().floorY, 195);
    EXPECT_DOUBLE_EQ(floor.y, 350);
}

TEST(DepthBallsRows, DroppingTheKindPutsTheFloorBackForTheNextKind) {
    KindBench bench;
    bench.pick(DEPTH_BALLS_ROWS);
    bench.harness.runFor(2500);
    ASSERT_LT(bench.level->barrier->y, 350);
    bench.kind(DEPTH_BALLS_ROWS).removeScene(bench.stage());
    EXPECT_DOUBLE_EQ(bench.level->barrier->y, 485);

    bench.pick(BULLETS);
    auto bullet = bench.imagesOf("images/levels/bullet.png").at(0);
    do bench.harness.step();
    while (vy(bench, *bullet) > 0 && bench.runtime().time().now() < 8000);
    EXPECT_NEAR(bullet->y, 480 - 28.5, 3);  // it met the floor where the floor always was
}

// [in levels]
TEST(BulletKindsInLevels, EveryCandidateGetsAHintLineWithinTenSecondsAndSonarNoneAtAll) {
    for (const char* kind : {BULLETS, STICKY_BULLETS, SONAR, DEPTH_BALLS, DEPTH_BALLS_ROWS}) {
        const bool sonar = std::string(kind) == SONAR;
        ASSERT_NO_FATAL_FAILURE(testing::forEachCandidate(kind, [&](const testing::Candidate& c) {
            auto& g = c.game;
            if (!sonar) {
                c.expectLineWithin(10000);
                return;
            }
            while (g.runtime().time().now() - c.picked < 10000) g.harness.step();
            // The echoes sound, and no line is drawn.
            const std::string echo = std::string("sonar") + g.foundation->settings().AUDIO_FILE_EXTENSION;
            const auto plays = g.runtime().recordingAudio()->plays();
            EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.file == echo; }))
                << "level " << c.number << " with " << c.answer;
            EXPECT_TRUE(c.level.hintLines().lines().empty()) << "level " << c.number << " with " << c.answer;
        }));
    }
}

// Writes each kind at play into "screens/" of the working folder, for a person to look at.
TEST(BulletKindsInLevels, ScreenshotOfEachKindInPlay) {
    screenshotKinds({{BULLETS, 4, 2200}, {STICKY_BULLETS, 8, 2500}, {SONAR, 4, 2500}, {DEPTH_BALLS, 25, 2600},
                     {DEPTH_BALLS_ROWS, 36, 6000}});
}

}  // namespace
}  // namespace nz::zindles::testing
