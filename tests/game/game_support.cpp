// The game tests' headless game.
#include "foundation/font_families.h"
#include "game_support.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "screens/loading_scenes.h"
#include "shapes/shape_catalogue.h"
#include "zindles/zindle_registry.h"

namespace nz::game::testing {

using platform::display::Point;
using platform::physics::BodyDef;

namespace {

platform::services::DeployConfig testDeployment() {
    platform::services::DeployConfig deploy;
    std::vector<std::string> boards;
    for (int n = 1; n <= 50; ++n) boards.push_back("board" + std::to_string(n));
    deploy.setList("OPENFEINT_LEADERBOARDS", boards);
    for (int n = 1; n <= 10; ++n) deploy.set("OPENFEINT_ACHIEVEMENT_" + std::to_string(n), "ach" + std::to_string(n));
    deploy.set("ITUNES_REVIEW_URL", "https://store.example/review");
    deploy.set("ANDROID_MARKET_REVIEW_URL", "https://market.example/review");
    return deploy;
}

struct FakeState : zindles::ZindleState {
    std::vector<std::shared_ptr<platform::display::DisplayObject>> balls;
};

}  // namespace

TestGame::TestGame(GameOptions options)
    : harness(platform::testing::HarnessOptions{.platformName = options.platformName}) {
    foundation::registerFontFamilies(runtime().display().fonts());
    foundation = std::make_unique<foundation::Foundation>(
        runtime(), testDeployment(), options.debug, foundation::socialServicesOf(runtime().services()));
    if (options.debug.FPS) {
        meter = std::make_unique<platform::widgets::FrameRateMeter>(runtime().display(), runtime().time());
        meter->group()->isVisible = false;
    }
    game = std::make_unique<Game>(runtime(), *foundation, meter ? meter->group() : nullptr);
    registerLevelScenes(game->context());
    screens::registerLoadingScenes(runtime(), *foundation);
    runtime().audio().reserveChannels(foundation->settings().RESERVED_AUDIO_CHANNELS);

    zindles::ZindleKind fake;
    fake.targetHitSound = "metal";
    fake.createZindleScene = [this](zindles::Stage& stage) {
        ++fakeBuilds;
        auto state = std::make_unique<FakeState>();
        for (double x : drops) {
            auto ball = runtime().display().newCircle(x, 0, 4, stage.playerGroup().get());
            ball->name = "fakeBall";
            runtime().physics().addBody(ball, BodyDef{.parts = {{.density = 1, .friction = 0, .bounce = 0, .radius = 4}}});
            state->balls.push_back(ball);
        }
        stage.hooks.handleTargetCollision = [this](zindles::Stage& s, const CollisionEvent& e) {
            if (e.phase == CollisionPhase::Began) strikes.push_back({e.other->x, e.other->y});
            if (s.hooks.handleTargetCollisionSound) s.hooks.handleTargetCollisionSound(s, e);
            return false;
        };
        return state;
    };
    fake.removeZindleScene = [this](zindles::Stage& stage, zindles::ZindleState* state) {
        ++fakeTeardowns;
        stage.hooks.reset();
        if (auto* s = dynamic_cast<FakeState*>(state)) {
            for (auto& b : s->balls) zindles::removeObject(b);
            s->balls.clear();
        }
    };
    game->levels().zindles().createZindle(kFakeDrop, std::move(fake));
    // The wall clock follows the virtual clock, shifted by what a test asked.
    runtime().time().useVirtualWallClock(platform::testing::HarnessOptions{}.wallClock);
}

TestGame::~TestGame() = default;

void TestGame::open(const std::string& scene) {
    runtime().scenes().gotoScene(scene);
    harness.step(1);
}

bool TestGame::hasLevel() {
    auto* module = dynamic_cast<LevelSceneModule*>(runtime().scenes().current());
    return module != nullptr && module->level() != nullptr;
}

GameLevel& TestGame::level() {
    auto* module = dynamic_cast<LevelSceneModule*>(runtime().scenes().current());
    if (module == nullptr || module->level() == nullptr) throw std::runtime_error("no level is open");
    return *module->level();
}

void TestGame::pick(std::size_t i) {
    harness.runFor(600);  // the toolbar slides open at the start
    const Point p = toolPoint(i);
    harness.tap(p.x, p.y);
}

void TestGame::reopenToolbarAndPick(std::size_t i) {
    harness.runFor(600);  // the toolbar has closed
    const double tabY = level().toolsClosedY() + 145 + 35 / 2.0;
    harness.tap(160, tabY);
    pick(i);
}

std::size_t TestGame::answerIndex() {
    auto& buttons = level().shapeButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (record().correctShape == buttons[i].shape) return i;
    throw std::runtime_error("no answer among the candidates");
}

std::size_t TestGame::wrongIndex() { return (answerIndex() + 1) % level().shapeButtons().size(); }

void TestGame::tapCandidate(std::size_t i) {
    const Point p = candidatePoint(i);
    harness.tap(p.x, p.y);
}

std::optional<std::string> TestGame::file(const std::string& name) const {
    std::ifstream in(harness.documentsDir() / name);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void TestGame::writeFile(const std::string& name, const std::string& value) const {
    std::ofstream(harness.documentsDir() / name) << value;
}

bool TestGame::sawEvent(const std::string& name) {
    const auto& e = events();
    return std::find(e.begin(), e.end(), name) != e.end();
}

int TestGame::playsOf(const std::string& file) {
    int n = 0;
    for (const auto& call : audio().plays())
        if (call.file == file) ++n;
    return n;
}

bool TestGame::sawLine(const std::string& line) {
    const auto& lines = harness.consoleLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void TestGame::advanceWallClock(std::int64_t seconds) {
    wallShift_ += seconds;
    runtime().time().useVirtualWallClock(platform::testing::HarnessOptions{}.wallClock + wallShift_);
}

std::vector<Point> turnedOutline(TestGame& game) {
    auto& level = game.level();
    const std::string answer = *game.record().correctShape;
    auto body = game.game->catalogue().physicsData(shapes::ShapeCatalogue::moduleName(answer));
    std::vector<Point> out;
    if (!body || !body->getBoundary()) return out;
    const auto outline = *body->getBoundary();
    const double r = level.target->rotation * std::numbers::pi / 180;
    const double cx = level.target->x, cy = level.target->y;
    for (std::size_t i = 0; i + 1 < outline.size(); i += 2) {
        const double x = outline[i], y = outline[i + 1];
        out.push_back({cx + x * std::cos(r) - y * std::sin(r), cy + x * std::sin(r) + y * std::cos(r)});
    }
    return out;
}

}  // namespace nz::game::testing
