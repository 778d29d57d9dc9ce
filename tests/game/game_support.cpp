// The game tests' headless game.
#include "game_support.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "shapes/shape_catalogue.h"
#include "zindles/zindle_registry.h"

namespace nz::game::testing {

using platform::display::Point;
using platform::physics::BodyDef;

namespace {

// Builds the headless game that the level tests play and the taps that drive it. The constructor
// registers a fake zindle kind whose balls and contacts are counted in the TestGame itself, so a
// test can read exactly when and where strikes came. The input helpers run virtual time until a
// bar has moved, then tap fixed points; a level must be open before they are used, and a zindle
// picked before a guess counts.
platform::services::DeployConfig testDeployment() {
    platform::services::DeployConfig deploy = support::boardsDeployment();
    deploy.set("ITUNES_REVIEW_URL", "https://store.example/review");
    deploy.set("ANDROID_MARKET_REVIEW_URL", "https://market.example/review");
    return deploy;
}

// Keeps the balls reachable from the kind's teardown, which gets back just the base state pointer.
struct FakeState : zindles::ZindleState {
    std::vector<std::shared_ptr<platform::display::DisplayObject>> balls;
};

}  // namespace

TestGame::TestGame(GameOptions options)
    : WholeGame({.harness = {.platformName = options.platformName, .documentsDir = options.documents},
                 .deploy = testDeployment(),
                 .debug = options.debug,
                 .build = options.build}) {
    zindles::ZindleKind fake;
    fake.targetHitSound = "metal";
    // The hooks capture this object, so a level using the kind must not outlive it.
    fake.createZindleScene = [this](zindles::Stage& stage) {
        ++fakeBuilds;
        auto state = std::make_unique<FakeState>();
        // The list is read at each build, so a test may change drops between picks.
        for (double x : drops) {
            auto ball = runtime().display().newCircle(x, 0, 4, stage.playerGroup().get());
            ball->name = "fakeBall";
            runtime().physics().addBody(ball, BodyDef{.parts = {{.density = 1, .friction = 0, .bounce = 0, .radius = 4}}});
            state->balls.push_back(ball);
        }
        stage.hooks.handleTargetCollision = [this](zindles::Stage& s, const CollisionEvent& e) {
            // Recording the Began phase alone gives one entry per contact; the sound hook below
            // still gets the other phases.
            if (e.phase == CollisionPhase::Began) strikes.push_back({e.other->x, e.other->y});
            if (s.hooks.handleTargetCollisionSound) s.hooks.handleTargetCollisionSound(s, e);
            return false;
        };
        return state;
    };
    fake.removeZindleScene = [this](zindles::Stage& stage, zindles::ZindleState* state) {
        ++fakeTeardowns;
        // The handlers go before the balls, so removing a ball cannot reach the strike handler.
        stage.hooks.reset();
        // A null state, or one of another type, gives null here and skips the removal.
        if (auto* s = dynamic_cast<FakeState*>(state)) {
            for (auto& b : s->balls) zindles::removeObject(b);
            s->balls.clear();
        }
    };
    game->levels().zindles().createZindle(kFakeDrop, std::move(fake));
    // The wall clock follows the virtual clock, shifted by what a test asked.
    runtime().time().useVirtualWallClock(platform::headless::HarnessOptions{}.wallClock);
}

// The fake kind's teardown counts into this object: the level goes first.
TestGame::~TestGame() {
    runtime().scenes().shutdown();
    runtime().scenes().collect();
}

// Taps without checking that a button was hit. Index 2, for example, taps at 85 + 2 * 80 = 245.
void TestGame::pick(std::size_t i) {
    harness.runFor(600);  // the toolbar slides open at the start
    const Point p = toolPoint(i);
    harness.tap(p.x, p.y);
}

GameLevel& TestGame::openAndPick(const std::string& scene, std::size_t i) {
    open(scene);
    pick(i);
    return level();
}

void TestGame::reopenToolbarAndPick(std::size_t i) {
    harness.runFor(600);  // the toolbar has closed
    // The tab moves with the toolbar, so its height is worked out from closedY: 162.5 below it.
    const double tabY = level().toolbar().closedY() + 145 + 35 / 2.0;
    harness.tap(160, tabY);
    pick(i);
}

// The first match wins. With no answer set, the empty optional equals no shape and the search ends
// in the exception.
std::size_t TestGame::answerIndex() {
    auto& buttons = level().candidateBar().buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (record().correctShape == buttons[i].shape) return i;
    throw std::runtime_error("no answer among the candidates");
}

// Wraps at the end: answer 2 of 3 buttons gives 0. The bar needs at least two buttons for the
// result to differ from the answer.
std::size_t TestGame::wrongIndex() { return (answerIndex() + 1) % level().candidateBar().buttons().size(); }

void TestGame::tapCandidate(std::size_t i) {
    const Point p = candidatePoint(i);
    harness.tap(p.x, p.y);
}

void TestGame::guessRight() {
    tapCandidate(answerIndex());
    // Covers the reveal of 1500 ms with 700 ms to spare.
    harness.runFor(2200);
}

bool TestGame::sawEvent(const std::string& name) {
    const auto& e = events();
    return std::find(e.begin(), e.end(), name) != e.end();
}

// Shifts add up: 30 and then 1 leave the clock 31 seconds ahead, because the total is applied to
// the starting time again.
void TestGame::advanceWallClock(std::int64_t seconds) {
    wallShift_ += seconds;
    runtime().time().useVirtualWallClock(platform::headless::HarnessOptions{}.wallClock + wallShift_);
}

std::vector<Point> turnedOutline(TestGame& game) {
    auto& level = game.level();
    const std::string answer = *game.record().correctShape;
    auto body = game.game->catalogue().physicsData(shapes::ShapeCatalogue::moduleName(answer));
    std::vector<Point> out;
    // An empty result means the shape has no body or no boundary, so callers should check for it.
    if (!body || !body->getBoundary()) return out;
    const auto outline = *body->getBoundary();
    const double r = level.hiddenObject().target()->rotation * std::numbers::pi / 180;
    const double cx = level.hiddenObject().target()->x, cy = level.hiddenObject().target()->y;
    // The boundary is a flat list of x, y pairs; an odd value at the end is ignored. With a
    // rotation of 90 and the centre at (160, 240), the point (10, 0) lands on (160, 250).
    for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
        const double x = outline[i], y = outline[i + 1];
        out.push_back({cx + x * std::cos(r) - y * std::sin(r), cy + x * std::sin(r) + y * std::cos(r)});
    }
    return out;
}

}  // namespace nz::game::testing
