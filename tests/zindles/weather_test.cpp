// The weather and sky kinds on a level bench: their streams, the splashes of
// RAIN and FAIRY_DUST, the bubbles' lift and pops, the stars and the comets;
// teardowns that leave the kit and the world empty however often they run;
// and the kinds in the levels that offer them.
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
#include "zindles/weather.h"

namespace nz::zindles::testing {
namespace {

using platform::display::DisplayObject;
using platform::particles::Emitter;

// The teardown and screenshot tests run over this list. The tables in the build and sound tests
// spell out their kinds themselves, and the level test takes all but FAIRY_DUST.
const char* const kKinds[] = {RAIN, BUBBLES, FAIRY_DUST, STAR, COMET};

// Splash emitters are numbered from 1. RAIN has three and FAIRY_DUST five, yet anySplashRunning
// asks both for five, so it relies on the handle of a missing name answering false to isRunning.
Emitter splash(StreamBench& bench, int i) { return bench.kit().emitter("SplatEmitter" + std::to_string(i)); }

// Finds the particle by object identity in the kit's snapshot, so ask before the step in which it
// dies. A FAIRY_DUST sprite counts as rain here too.
bool isRain(StreamBench& bench, const std::shared_ptr<DisplayObject>& other) {
    for (const auto& p : bench.kit().snapshot())
        if (p.object == other) return p.typeName == "Rain" || p.typeName == "FairyDust";
    return false;
}

// [build]
TEST(WeatherKinds, EachBuildsItsStreamsGravityAndHooks) {
    // What one pick must have set up: the world's gravity, the main stream with its place, heading
    // and marker, the particle types and the number of splash emitters. A negative gravity lifts,
    // as the bubbles need.
    struct Case {
        const char* id;
        double gravityY;
        const char* stream;
        double y, heading;
        bool marker;
        std::vector<const char*> types;
        int splashes;
    };
    const Case cases[] = {
        {RAIN, 3, "R1", 10, 180, false, {"Rain", "Splat"}, 3},
        {BUBBLES, -9.8, "R1", 360, 0, false, {"Bubbles"}, 0},
        {FAIRY_DUST, 3, "R1", 0, 180, false, {"FairyDust", "Splat"}, 5},
        {STAR, 5.8, "E1", 0, 180, true, {"star"}, 0},
        {COMET, 0, "E1", 0, 90, false, {"TailBlue", "TailRed"}, 0},
    };
    for (const Case& c : cases) {
        StreamBench bench;
        bench.pick(c.id);
        auto& kit = bench.kit();
        expectGravity(bench, c.id, c.gravityY);
        auto stream = kit.emitter(c.stream);
        ASSERT_TRUE(stream) << c.id;
        // COMET's stream is not placed by the pick. It is still at (0, 0) here and takes its
        // comet's place frame by frame once the game runs.
        EXPECT_EQ(stream.position().x, std::string(c.id) == COMET ? 0 : 160) << c.id;
        EXPECT_EQ(stream.position().y, c.y) << c.id;
        EXPECT_EQ(stream.heading(), c.heading) << c.id;
        EXPECT_EQ(stream.isMarkerShown(), c.marker) << c.id;
        EXPECT_TRUE(stream.isLooping() && stream.isRunning()) << c.id;
        EXPECT_EQ(stream.display()->parent(), bench.level->playerGroup.get()) << c.id;
        EXPECT_EQ(kit.typeCount(), c.types.size()) << c.id;
        for (const char* type : c.types) EXPECT_TRUE(kit.hasType(type)) << c.id << " " << type;
        // One main stream, the splashes, and COMET's second tail, the comparison adding 1 when
        // true: 1 + 3 + 0 = 4 for RAIN, 1 + 0 + 1 = 2 for COMET.
        EXPECT_EQ(kit.emitterCount(), static_cast<std::size_t>(1 + c.splashes + (std::string(c.id) == COMET)))
            << c.id;
        for (int i = 1; i <= c.splashes; ++i) {
            auto s = splash(bench, i);
            ASSERT_TRUE(s) << c.id << " " << i;
            EXPECT_EQ(s.display()->parent(), nullptr) << c.id;  // drawn above every layer
            EXPECT_FALSE(s.isLooping() || s.isRunning() || s.isMarkerShown()) << c.id;
            // A splash emitter waits at the middle of the screen until a death moves it, so these
            // are the values before any drop has died.
            EXPECT_EQ(s.position().x, 160);
            EXPECT_EQ(s.position().y, 240);
            EXPECT_EQ(s.heading(), 0);
        }
        EXPECT_FALSE(isDefault(bench.stage().hooks.handleTargetCollision)) << c.id;
        EXPECT_FALSE(isDefault(bench.stage().hooks.handleGameLoop)) << c.id;
        // Only BUBBLES leaves the floor's hook alone; the other four put their own in.
        EXPECT_EQ(isDefault(bench.stage().hooks.handleBarrierCollision), std::string(c.id) == BUBBLES) << c.id;
    }
}

TEST(WeatherKinds, StrikesSoundTheirHitExceptRainsWhichHasOnlyItsLoop) {
    struct Case {
        const char* id;
        const char* sound;
    };
    for (const Case& c : {Case{RAIN, nullptr}, Case{BUBBLES, "beep_pure"}, Case{FAIRY_DUST, "metal"},
                          Case{STAR, "beep_meta"}, Case{COMET, "beep_meta"}}) {
        StreamBench bench;
        bench.pick(c.id);
        ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 10000)) << c.id;
        bench.harness.step();
        for (const auto& call : bench.audio().plays()) {
            if (call.file == "rain_ogg.ogg") {
                EXPECT_STREQ(c.id, RAIN);
                // The rain loop has channel 5 to itself, so hit sounds on channel 4 cannot cut it
                // off.
                EXPECT_EQ(call.channel, 5);
            } else {
                EXPECT_EQ(call.channel, 4) << c.id;
            }
        }
        if (c.sound) {
            EXPECT_GE(bench.playsOf(c.sound), 1) << c.id;
        } else {
            // Exactly one play in all, so the loop was started once and the strike added nothing.
            EXPECT_EQ(bench.audio().plays().size(), 1u) << c.id;  // the loop only
        }
    }
}

// [teardown]
TEST(WeatherKinds, TeardownTwiceLeavesNoBodyEmitterTypeOrHook) {
    for (const char* id : kKinds) {
        StreamBench bench;
        ASSERT_NO_FATAL_FAILURE(expectStreamsTornDownTwice(bench, id, 3000, 0, /*withFields=*/false));
        // A drop that reaches the floor afterwards is no longer the kind's to kill.
        bench.stage().hooks.handleBarrierCollision(bench.stage(), CollisionEvent{CollisionPhase::Began, bench.level->barrier,
                                                                         bench.level->rotate, 0, 0});
        // The rotation control stood in for the drop in that event, because it is a live object of
        // the bench whose removal can be seen.
        EXPECT_FALSE(bench.level->rotate->isRemoved());
    }
}

// [RAIN]
// Drops in flight with the stream stopped and every splash emitter idle, so a
// death splashes only when the kind makes it.
struct QuietRain : StreamBench {
    // Lets 600 ms of drops out, then stops the births; drops already out fall on. The further 200
    // ms outlast a splash's 100 ms run, so a splash begun before the stop has ended.
    explicit QuietRain(const char* id = RAIN) {
        pick(id);
        harness.runFor(600);
        kit().emitter("R1").stop();
        harness.runFor(200);
    }
    bool anySplashRunning() {
        for (int i = 1; i <= 5; ++i)
            if (splash(*this, i).isRunning()) return true;
        return false;
    }
};

TEST(Rain, ADropThatStrikesTheObjectDiesAtTheNextFrameAndSplashesWhereItDied) {
    QuietRain bench;
    ASSERT_FALSE(bench.anySplashRunning());
    // Stops in the frame of the strike. The drop's death waits for the next frame, which is why
    // the weak reference below can still be locked and its place still read.
    ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 3000));
    auto drop = bench.strikes.front().other.lock();
    ASSERT_TRUE(drop && isRain(bench, drop));
    const double x = drop->x, y = drop->y;
    bench.harness.step();
    EXPECT_TRUE(drop->isRemoved());
    auto first = splash(bench, 1);
    EXPECT_TRUE(first.isRunning());
    // One death takes one emitter, the lowest idle number first.
    EXPECT_FALSE(splash(bench, 2).isRunning());
    // The place was read before the step, and the drop may still fall a little within the step
    // before the splash takes its position; hence the slack, larger downwards.
    EXPECT_NEAR(first.position().x, x, 2);
    EXPECT_NEAR(first.position().y, y, 4);
    bench.harness.runFor(150);  // three splats in its 100 ms, then free again
    EXPECT_FALSE(first.isRunning());
    // The bench records a strike only if the target hook did not answer true, so the kind handles
    // the hit and still lets it go on.
    EXPECT_FALSE(bench.strikes.empty()) << "the strike reached the game layer";
}

TEST(Rain, ADropThatReachesTheFloorDiesWithoutASplash) {
    QuietRain bench;
    std::shared_ptr<DisplayObject> drop;
    // This listener stands in for the bench's own, so it has to pass each event to the stage's
    // hook itself; without that the kind would never hear of the floor and the drop would live on.
    bench.physics().body(*bench.level->barrier).setCollisionListener([&](const CollisionEvent& e) {
        bench.stage().hooks.handleBarrierCollision(bench.stage(), e);
        if (e.phase == CollisionPhase::Began && !drop) drop = e.other;
    });
    ASSERT_TRUE(bench.runUntil([&] { return drop != nullptr; }, 4000));
    ASSERT_TRUE(isRain(bench, drop));
    bench.strikes.clear();
    bench.harness.step();
    EXPECT_TRUE(drop->isRemoved());
    for (int i = 1; i <= 3; ++i) {  // only a strike of the object, above the line, could have started one
        // The floor's top edge is at 485 - 5 = 480, so a splash for the landed drop would show
        // near there. One above 465 belongs to another drop that struck the object meanwhile.
        if (splash(bench, i).isRunning()) {
            EXPECT_LT(splash(bench, i).position().y, 465);
        }
    }
}

TEST(Rain, WithEverySplashEmitterRunningADeathMakesNoSplash) {
    QuietRain bench;
    ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 3000));
    // Occupies all three emitters by hand and marks them with x 10, 20 and 30. If the death below
    // took one, its x would have changed.
    for (int i = 1; i <= 3; ++i) {
        splash(bench, i).setPosition(10.0 * i, 20);
        splash(bench, i).start();
    }
    auto drop = bench.strikes.front().other.lock();
    bench.harness.step();
    EXPECT_TRUE(drop->isRemoved());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(splash(bench, i).position().x, 10.0 * i);
}

TEST(Rain, MostDropsAreBornBeyondTheSidesAndDieThereAtOnceTakingIdleSplashes) {
    StreamBench bench;
    bench.pick(RAIN);
    // The set holds strong references on purpose: a dead drop's address cannot be given to a new
    // one, so each drop is counted once.
    std::set<std::shared_ptr<DisplayObject>> seen;  // the drops that lived to be seen
    bool splashOutside = false;
    // 120 frames are 2 s. The line of births is 560 + 240 = 800 points wide and the screen 320, so
    // 320 / 800 = 0.4 of about 100 drops should be seen. The births are random, hence the wide
    // margin of 12 on the count.
    for (int frame = 0; frame < 120; ++frame) {
        bench.harness.step();
        for (const auto& p : bench.particlesOf("Rain")) {
            if (!seen.insert(p.object).second) continue;
            EXPECT_NEAR(p.object->y, 10 + 1, 1.5);  // one step of the world since its birth
            // A drop born off screen is gone before the step returns, so no snapshot may show one
            // outside 0 to 320.
            EXPECT_GE(p.object->x, 0);
            EXPECT_LE(p.object->x, 320);
        }
        for (int i = 1; i <= 3; ++i) {
            auto s = splash(bench, i);
            // Drops born off screen are never seen themselves; a running splash beyond the sides
            // is the trace they leave.
            if (s.isRunning() && (s.position().x < 0 || s.position().x > 320)) splashOutside = true;
        }
    }
    // 100 drops in 2 s over a line from x -240 to 560: the 40 % born over the screen live.
    EXPECT_NEAR(static_cast<double>(seen.size()), 40, 12);
    EXPECT_TRUE(splashOutside);
}

// [FAIRY_DUST]
TEST(FairyDust, ASpriteThatStrikesTheObjectSoundsMetalDiesAndSplashes) {
    QuietRain bench(FAIRY_DUST);
    ASSERT_FALSE(bench.anySplashRunning());
    // Forgets strikes from the warm-up, whose sprites may be dead by now, so that front() is one
    // from the current frame.
    bench.strikes.clear();
    ASSERT_TRUE(bench.runUntil([&] { return !bench.strikes.empty(); }, 3000));
    auto sprite = bench.strikes.front().other.lock();
    ASSERT_TRUE(sprite && isRain(bench, sprite));
    // The sound comes with the strike itself; the death and the splash come one frame later.
    EXPECT_GE(bench.playsOf("metal"), 1);
    bench.harness.step();
    EXPECT_TRUE(sprite->isRemoved());
    EXPECT_TRUE(bench.anySplashRunning());
}

// [BUBBLES]
TEST(Bubbles, TheObjectWaitsAtY150WhileTheyRiseAndIsBackAt240AfterAnotherPick) {
    LevelGame g;
    auto& record = g.record(4);
    // Overwrites the level's own row before it is opened, so both kinds picked below are on offer
    // whatever the table holds.
    record.zindles = {BUBBLES, COMET, CHAINS};
    auto& level = g.open(4, record.shapes[0]);
    g.pick(BUBBLES);
    EXPECT_DOUBLE_EQ(level.hiddenObject().target()->y, 150);
    EXPECT_DOUBLE_EQ(level.hiddenObject().rotate()->y, 150);
    g.harness.runFor(2000);
    // Two seconds of bubbles rising against the object must not push it away from 150.
    EXPECT_NEAR(level.hiddenObject().target()->y, 150, 1e-4);
    auto bubbles = g.runtime().particles().snapshot();
    ASSERT_FALSE(bubbles.empty());
    // The limit is 381: the stream's y of 360, the ring's 20 below it and 1 of slack.
    for (const auto& p : bubbles) EXPECT_LT(p.object->y, 360 + 20 + 1);  // risen from the ring or still on it
    level.showTools(true);
    g.pick(COMET);
    EXPECT_DOUBLE_EQ(level.hiddenObject().target()->y, 240);
    EXPECT_DOUBLE_EQ(level.hiddenObject().rotate()->y, 240);
}

TEST(Bubbles, AContactPopsItsBubbleOnlyWhenTheMillisecondIsAMultipleOfFive) {
    StreamBench bench;
    bench.pick(BUBBLES);
    bench.harness.runFor(300);
    auto& level = *bench.level;
    int popped = 0, kept = 0;
    // A frame lasts about 16.7 ms, so twelve of them meet both cases: at 350 ms the remainder by 5
    // is 0 and the bubble pops, at 366.7 ms it is 366 % 5 = 1 and the bubble stays.
    for (int frame = 0; frame < 12; ++frame) {
        auto live = bench.particlesOf("Bubbles");
        ASSERT_FALSE(live.empty());
        auto bubble = live.front().object;
        // Worked out before the hooks are called and the clock moves on, since the contact's own
        // millisecond decides.
        const bool pops = static_cast<long long>(std::floor(bench.now())) % 5 == 0;
        // Both phases of the contact are sent within the same millisecond, so they cannot
        // disagree. A bubble that is kept may be the first live one again in the next round.
        level.stage().hooks.handleTargetCollision(level.stage(), CollisionEvent{CollisionPhase::Began, level.target, bubble, 0, 0});
        level.stage().hooks.handleTargetCollision(level.stage(), CollisionEvent{CollisionPhase::Ended, level.target, bubble, 0, 0});
        bench.harness.step();
        EXPECT_EQ(bubble->isRemoved(), pops) << "at " << bench.now();
        (pops ? popped : kept) += 1;
    }
    EXPECT_GT(popped, 0);
    EXPECT_GT(kept, 0);
}

// [STAR]
TEST(Star, ItsMarkerShowsAtTheTopCentreAndAStarThatTouchesTheFloorDies) {
    StreamBench bench;
    bench.pick(STAR);
    auto e1 = bench.kit().emitter("E1");
    EXPECT_TRUE(e1.isMarkerShown());
    std::shared_ptr<DisplayObject> star;
    // As in the floor test for RAIN, the hook must be called from here, or the star would not die.
    bench.physics().body(*bench.level->barrier).setCollisionListener([&](const CollisionEvent& e) {
        bench.stage().hooks.handleBarrierCollision(bench.stage(), e);
        if (e.phase == CollisionPhase::Began && !star) star = e.other;
    });
    ASSERT_TRUE(bench.runUntil([&] { return star != nullptr; }, 6000));
    EXPECT_EQ(star->name, "star");
    bench.harness.step();
    EXPECT_TRUE(star->isRemoved());
    // None that was born above the top edge lives.
    for (const auto& p : bench.particlesOf("star")) EXPECT_GE(p.object->y, 0);
}

// [COMET]
struct CometBench : StreamBench {
    CometBench() { pick(COMET); }
    // Looks the picture up by its file; at(0) throws if it is not in the player layer, which fails
    // the test instead of handing on a null pointer.
    std::shared_ptr<platform::display::Image> comet(const char* colour) {
        return imagesOf(std::string("images/particles/comet_") + colour + ".png").at(0);
    }
    // The two invisible balls, red comet's first.
    std::vector<std::shared_ptr<DisplayObject>> balls() {
        // Found in the layer's child order, so "red first" holds only as long as the kind adds the
        // red ball before the blue one.
        std::vector<std::shared_ptr<DisplayObject>> found;
        for (const auto& child : level->playerGroup->children())
            if (child->kind() == platform::display::ObjectKind::Circle) found.push_back(child);
        return found;
    }
};

TEST(Comet, CometsFlyHeadFirstWithTheirBallsAndTailsAtTheHeadAndStartAgainOffScreen) {
    CometBench bench;
    auto red = bench.comet("red"), blue = bench.comet("blue");
    auto balls = bench.balls();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(red->blendMode, platform::display::BlendMode::Add);
    // Shifts the picture's reference point from its centre to the head, so that ball and tail can
    // simply take over the picture's x and y.
    EXPECT_DOUBLE_EQ(red->yReference(), -110);
    auto& children = bench.level->playerGroup->children();
    // Children are drawn in order, so the blue comet passes behind the red one.
    EXPECT_LT(*bench.level->playerGroup->indexOf(*blue), *bench.level->playerGroup->indexOf(*red));
    // The first three are the bench's own: the object, its control and the floor.
    EXPECT_EQ(children.size(), 3u + 4u + 2u);  // pictures, balls and the two tail streams

    int resets = 0;
    for (int frame = 0; frame < 900; ++frame) {
        const double x = red->x, y = red->y;
        // Being above the top edge does not count as off screen, because every flight starts
        // there, at y -256.
        const bool off = y > 480 || x < 0 || x > 320;
        bench.harness.step();
        // Started again above the top edge: by the frame once off screen, or
        // by a strike of its ball (either phase), which leaves it unmoved till the next frame.
        const bool struck = red->y == -256;
        // A step is at most 15, so a comet put back and moved once is still above -256 + 16 =
        // -240: from y 490 to -244 is a restart. The test on the old y keeps the first steps of a
        // flight, say -256 to -248, from counting as one.
        const bool reset = struck || (red->y < -256 + 16 && y >= -256 + 16);
        EXPECT_TRUE(reset || !off) << "a comet off screen goes on at frame " << frame;
        if (reset) {
            ++resets;
            EXPECT_GE(red->rotation, 100);
            EXPECT_LE(red->rotation, 200);
            // The new x lies over the screen, give or take the one step of up to 15 already flown.
            EXPECT_GE(red->x, 0 - 15);
            EXPECT_LE(red->x, 320 + 15);
        } else {
            // Head first: the step runs along the picture's turn, at 5 to 15 points a frame.
            const double turn = (red->rotation - 90) * std::numbers::pi / 180;
            // For example, a rotation of 135 gives a turn of 45 degrees, and at speed 10 both dx
            // and dy are about 7.07.
            const double dx = red->x - x, dy = red->y - y, speed = std::hypot(dx, dy);
            EXPECT_GE(speed, 5 - 1e-9);
            EXPECT_LE(speed, 15 + 1e-9);
            EXPECT_NEAR(dx, std::cos(turn) * speed, 1e-6);
            EXPECT_NEAR(dy, std::sin(turn) * speed, 1e-6);
        }
        // After a strike the tail stream stays where the comet was hit until the next frame, so it
        // cannot match the picture yet.
        if (struck) continue;
        auto e1 = bench.kit().emitter("E1");
        EXPECT_DOUBLE_EQ(e1.position().x, red->x);
        EXPECT_DOUBLE_EQ(e1.position().y, red->y);
        // Heading 0 points up, as for the bubbles. A comet at rotation 180 flies straight down and
        // its tail streams up behind it.
        EXPECT_DOUBLE_EQ(e1.heading(), red->rotation - 180);
    }
    EXPECT_GE(resets, 3);
    // Both tails are drawn in the player layer.
    std::set<std::string> tails;
    for (const auto& p : bench.kit().snapshot()) {
        EXPECT_EQ(p.object->parent(), bench.level->playerGroup.get());
        tails.insert(std::string(p.typeName));
    }
    EXPECT_EQ(tails, (std::set<std::string>{"TailBlue", "TailRed"}));
}

TEST(Comet, AStrikeStartsItsCometAgainAndShortensOnlyItsTailsFade) {
    CometBench bench;
    bench.harness.runFor(500);
    auto& level = *bench.level;
    auto red = bench.comet("red");
    auto ball = bench.balls().at(0);
    const double ballX = ball->x, ballY = ball->y;
    level.stage().hooks.handleTargetCollision(level.stage(), CollisionEvent{CollisionPhase::Began, level.target, ball, 0, 0});
    // The hook itself puts the comet back; no frame has run since the call.
    EXPECT_DOUBLE_EQ(red->y, -256);
    EXPECT_DOUBLE_EQ(ball->x, ballX);  // the ball stays where it struck until the next frame
    EXPECT_DOUBLE_EQ(ball->y, ballY);
    EXPECT_EQ(bench.kit().type("TailRed")->fadeOutDelay, 500);
    EXPECT_EQ(bench.kit().type("TailBlue")->fadeOutDelay, 1000);
    EXPECT_GE(bench.playsOf("beep_meta"), 1);
    // Calls the loop hook alone instead of stepping the game, so that no physics step or real
    // strike comes between and the places match exactly.
    level.stage().hooks.handleGameLoop(level.stage(), platform::time::FrameEvent{});  // the next frame brings the ball along
    EXPECT_DOUBLE_EQ(ball->x, red->x);
    EXPECT_DOUBLE_EQ(ball->y, red->y);

    // Later red tails start fading at 500 ms; blue ones keep their second.
    bench.harness.runFor(2000);
    // In those two seconds the blue ball may have struck the object for real and shortened its own
    // fade, in which case its tail proves nothing and is passed over.
    const bool blueStruck = bench.kit().type("TailBlue")->fadeOutDelay != 1000;
    for (const auto& p : bench.kit().snapshot()) {
        // Everything this young was born after the strike. Alpha climbs by 0.45 a second until the
        // fade starts: at 800 ms a blue particle is near 0.36, while a red one, fading since 500
        // ms, must be below 0.33.
        if (p.age < 600 || p.age > 1000) continue;
        if (p.typeName == "TailRed") {
            EXPECT_LT(p.object->alpha, 0.45 * p.age / 1000 - 0.03);
        } else if (!blueStruck) {
            EXPECT_NEAR(p.object->alpha, 0.45 * p.age / 1000, 0.02);
        }
    }
}

// [levels]
TEST(WeatherKindsInLevels, EveryCandidateOfEveryLevelGetsAHintLineWithinTenSeconds) {
    for (const char* kind : {RAIN, BUBBLES, STAR, COMET}) {
        ASSERT_NO_FATAL_FAILURE(testing::forEachCandidate(kind, [&](const testing::Candidate& c) {
            c.expectLineWithin(10000);
        }));
    }
}

// Writes each kind at play into "screens/" of the working folder, for a person to look at.
TEST(WeatherKindsInLevels, ScreenshotOfEachKindInPlay) {
    std::vector<KindShot> shots;
    for (const char* kind : kKinds) shots.push_back({kind, 21, 2500, {kind, CHAINS, BULLETS}});  // a row naming the kind gets it
    screenshotKinds(shots);
}

}  // namespace
}  // namespace nz::zindles::testing
