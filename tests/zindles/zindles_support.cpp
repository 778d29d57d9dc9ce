// The bench of zindles_support.h.
#include "zindles_support.h"

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "platform/display/display_object.h"
#include "platform/physics/physics.h"
#include "platform/runtime/runtime.h"

namespace nz::zindles::testing {

using platform::display::DisplayObject;
using platform::display::Image;
using platform::physics::BodyDef;
using platform::physics::BodyType;

// The order matters: the stage is lent the layers, object, control and floor, so these exist
// before newStage runs, and the listeners come last because they need the bodies and call the
// stage's hooks.
KindBench::KindBench() : WholeGame({.build = support::Build::Game}) {
    level = std::make_unique<BenchLevel>();

    auto& display = runtime().display();
    auto& l = *level;
    l.gameGroup = display.newGroup();
    l.playerGroup = display.newGroup();
    l.skyGroup = display.newGroup();
    l.hudGroup = display.newGroup();
    l.levelGroup = display.newGroup();

    l.target = display.newImage("images/shapes/square.png", 120, 120, l.playerGroup.get());
    l.target->x = 160;
    l.target->y = 240;
    l.target->alpha = 0;
    // Kinematic, so gravity and hits do not move the object, while dynamic instruments still
    // collide with it.
    physics().addBody(l.target, BodyDef{.type = BodyType::Kinematic});
    l.rotate = display.newImage("images/ui/target.png", 120, 120, l.playerGroup.get());
    l.rotate->x = 160;
    l.rotate->y = 240;
    // Centred at 485 and 10 high, so its top edge is at 480, the lower edge of the screen.
    l.barrier = display.newRect(160, 485, 320, 10, l.playerGroup.get());
    l.barrier->isVisible = false;
    physics().addBody(l.barrier, BodyDef{.type = BodyType::Static});
    l.stage_ = newStage();

    physics().body(*l.target).setCollisionListener([this](const platform::physics::CollisionEvent& event) {
        ++targetEvents;
        // The hook is looked up anew at each event, so one that a pick or teardown has just put in
        // is the one called. Answering true ends the event here and no strike is recorded.
        if (level->stage().hooks.handleTargetCollision && level->stage().hooks.handleTargetCollision(level->stage(), event)) return;
        // The hook may have removed the instrument, which then has no place to record.
        if (event.phase != platform::physics::CollisionPhase::Began || event.other->isRemoved()) return;
        strikes.push_back({event.other->x, event.other->y, runtime().time().now(), event.other});
    });
    physics().body(*l.barrier).setCollisionListener([this](const platform::physics::CollisionEvent& event) {
        ++barrierEvents;
        if (level->stage().hooks.handleBarrierCollision) level->stage().hooks.handleBarrierCollision(level->stage(), event);
    });
}

// Reads the level's places as they are now, so it needs them all set. The caller owns the new
// stage; the bench's own stays in use.
std::unique_ptr<Stage> KindBench::newStage() {
    const BenchLevel& l = *level;
    return std::make_unique<Stage>(Stage::Level{.runtime = runtime(),
                                                .foundation = *foundation,
                                                .shapes = game->catalogue(),
                                                .gameGroup = l.gameGroup,
                                                .playerGroup = l.playerGroup,
                                                .target = l.target,
                                                .rotate = l.rotate,
                                                .barrier = l.barrier,
                                                .gameIsActive = l.gameIsActive});
}

// Takes down a kind still in play while stage, physics and game exist; the level goes after this
// body and the base class last.
KindBench::~KindBench() {
    if (const ZindleKind* running = stage().zindle().kind) running->removeScene(stage());
}

// Gravity is set before the scene is created so that the kind can replace it, as RAIN does with 3.
// The id must be registered, since kind() dereferences the lookup.
const ZindleKind& KindBench::pick(std::string_view id) {
    physics().start();
    physics().setGravity(0, 9.8);
    const ZindleKind& k = kind(id);
    k.createScene(level->stage());
    return k;
}

int KindBench::playsOf(std::string_view stem) {
    // The base class has to be named: a plain call would find this method again and recurse
    // without end.
    return WholeGame::playsOf(std::string(stem) + foundation->settings().AUDIO_FILE_EXTENSION);
}

std::vector<std::shared_ptr<Image>> KindBench::imagesOf(std::string_view path) const {
    std::vector<std::shared_ptr<Image>> found;
    for (const auto& child : level->playerGroup->children()) {
        auto image = std::dynamic_pointer_cast<Image>(child);
        if (image && !image->isRemoved() && image->path() == path) found.push_back(image);
    }
    return found;
}

std::shared_ptr<DisplayObject> KindBench::sentinel(double x, double y) {
    // The ball joins the player layer, so it adds to the children that expectLeftBare counts.
    auto ball = runtime().display().newCircle(x, y, 4, level->playerGroup.get());
    physics().addBody(ball, BodyDef{.parts = {{.radius = 4}}});
    return ball;
}

void expectGravity(KindBench& bench, std::string_view id, double y) {
    // The world keeps floats, and -9.8 as a float is not -9.8 as a double, so y is compared in
    // float.
    EXPECT_DOUBLE_EQ(bench.physics().gravity().x, 0) << id;
    EXPECT_FLOAT_EQ(static_cast<float>(bench.physics().gravity().y), static_cast<float>(y)) << id;
}

void expectEachStrikesAndSounds(const std::vector<KindHit>& kinds, double ms, bool reachesFloor) {
    for (const KindHit& c : kinds) {
        KindBench bench;
        bench.pick(c.id);
        expectGravity(bench, c.id, c.gravityY);
        bench.harness.runFor(ms);
        EXPECT_GT(bench.targetEvents, 0) << c.id;
        if (reachesFloor) {
            EXPECT_GT(bench.barrierEvents, 0) << c.id;
        }
        EXPECT_GE(bench.playsOf(c.sound), 1) << c.id;
        for (const auto& call : bench.audio().plays()) EXPECT_EQ(call.channel, 4) << c.id;
    }
}

void expectTornDownTwice(KindBench& bench, const char* id, const TeardownTwice& teardown) {
    auto& physics = bench.physics();
    auto& time = bench.runtime().time();
    // Counted before the pick, as the level that each teardown must return to.
    const std::size_t bodies = physics.bodyCount();  // the hidden object and the floor
    const std::size_t timers = time.activeTimers();
    const ZindleKind& kind = bench.pick(id);
    bench.harness.runFor(teardown.ms);
    // Makes sure the kind has bodies out; otherwise the teardown checks would pass with nothing to
    // take down.
    EXPECT_GT(physics.bodyCount(), bodies) << id;
    if (teardown.inPlay) teardown.inPlay();
    // A failed ASSERT inside inPlay returns only from that callback, so the failure has to be
    // asked for here.
    if (::testing::Test::HasFatalFailure()) return;
    // The second run meets a scene already taken down and must change nothing.
    for (int run = 1; run <= 2; ++run) {
        kind.removeScene(bench.stage());
        bench.harness.step(teardown.settleFrames);
        EXPECT_EQ(physics.bodyCount(), bodies) << id << " run " << run;
        EXPECT_EQ(time.activeTimers(), timers) << id << " run " << run;
        expectLeftBare(bench.stage(), id);
        if (teardown.afterEach) teardown.afterEach(run);
    }
}

bool isDefault(const CollisionHook& hook) {
    using Fn = bool (*)(Stage&, const CollisionEvent&);
    // target gives a pointer only if the hook holds a plain function of exactly this type. For a
    // kind's lambda it is null, so the answer is false; an empty hook counts as default.
    auto* fn = hook.target<Fn>();
    return !hook || (fn != nullptr && *fn == &StageHooks::defaultHook);
}

bool isDefault(const GameLoopHook& hook) {
    using Fn = bool (*)(Stage&, const platform::time::FrameEvent&);
    auto* fn = hook.target<Fn>();
    return !hook || (fn != nullptr && *fn == &StageHooks::defaultGameLoop);
}

void expectLeftBare(Stage& stage, std::string_view id) {
    EXPECT_TRUE(isDefault(stage.hooks.handleTargetCollision)) << id;
    EXPECT_TRUE(isDefault(stage.hooks.handleBarrierCollision)) << id;
    EXPECT_TRUE(isDefault(stage.hooks.handleGameLoop)) << id;
    EXPECT_EQ(stage.playerGroup()->numChildren(), 3u) << id;
}

}  // namespace nz::zindles::testing
