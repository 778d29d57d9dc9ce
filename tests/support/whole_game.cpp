// The whole game of whole_game.h.
#include "tests/support/whole_game.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "foundation/font_families.h"
#include "game/level_scenes.h"
#include "platform/runtime/runtime.h"
#include "platform/services/recording/recording_analytics.h"
#include "screens/loading_scenes.h"

namespace nz::support {

// The boards are one list, board1 to board50, while each achievement has a key of its own, ending
// in _1 for ach1 up to _10 for ach10.
platform::services::DeployConfig boardsDeployment() {
    platform::services::DeployConfig deploy;
    std::vector<std::string> boards;
    for (int n = 1; n <= 50; ++n) boards.push_back("board" + std::to_string(n));
    deploy.setList("OPENFEINT_LEADERBOARDS", boards);
    for (int n = 1; n <= 10; ++n) deploy.set("OPENFEINT_ACHIEVEMENT_" + std::to_string(n), "ach" + std::to_string(n));
    return deploy;
}

// Builds layer by layer and returns once the asked layer stands; the members of higher layers stay
// null. The comparisons rely on Build's enumerators being in building order.
WholeGame::WholeGame(WholeGameOptions options) : harness(options.harness) {
    auto& rt = runtime();
    if (!options.environment.empty()) rt.system().setEnvironment(options.environment);
    if (options.build > Build::Foundation) foundation::registerFontFamilies(rt.display().fonts());
    foundation = options.deploy ? std::make_unique<foundation::Foundation>(
                                      rt, *options.deploy, options.debug, foundation::socialServicesOf(rt.services()))
                                : std::make_unique<foundation::Foundation>(rt, options.debug);
    // The settings are built once and only read; a test may want other build switches.
    if (options.adjust) options.adjust(const_cast<foundation::Settings&>(foundation->settings()));
    if (options.build == Build::Foundation) return;
    if (options.debug.FPS) {
        meter = std::make_unique<platform::widgets::FrameRateMeter>(rt.display(), rt.time());
        // The meter exists but starts hidden; the game receives its group, or null when FPS is
        // off.
        meter->group()->isVisible = false;
    }
    game = std::make_unique<game::Game>(rt, *foundation, meter ? meter->group() : nullptr);
    if (options.build == Build::Game) return;
    game::registerLevelScenes(game->context());
    if (options.build >= Build::LoadingScenes) screens::registerLoadingScenes(rt, *foundation);
    if (options.build >= Build::MenuScenes) menus = std::make_unique<screens::MenuScenes>(game->context());
    // Read from the settings after adjust has run, so a test's change to the count takes effect.
    // Builds that stop at Game never get here.
    rt.audio().reserveChannels(foundation->settings().RESERVED_AUDIO_CHANNELS);
}

WholeGame::~WholeGame() {
    // This body runs while all members are still alive. They go afterwards in reverse order of
    // declaration, menus first and the harness last.
    runtime().scenes().shutdown();
    runtime().scenes().collect();
}

void WholeGame::open(const std::string& scene) {
    runtime().scenes().gotoScene(scene);
    harness.step(1);
}

const std::string& WholeGame::current() { return runtime().scenes().currentName(); }

game::GameLevel* WholeGame::openLevel() {
    // The cast gives null for a scene of another kind, so callers need no check of the scene's
    // name.
    auto* module = dynamic_cast<game::LevelSceneModule*>(runtime().scenes().current());
    return module != nullptr ? module->level() : nullptr;
}

game::GameLevel& WholeGame::level() {
    auto* open = openLevel();
    if (open == nullptr) throw std::runtime_error("no level is open");
    return *open;
}

std::optional<std::string> WholeGame::file(const std::string& name) const {
    std::ifstream in(harness.documentsDir() / name);
    // A missing file gives nullopt, while an empty one gives an empty string.
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WholeGame::writeFile(const std::string& name, const std::string& value) const {
    // Replaces the old content. The temporary stream closes at the end of the statement, so file()
    // can read the value straight after.
    std::ofstream(harness.documentsDir() / name) << value;
}

const std::vector<std::string>& WholeGame::events() { return runtime().recordingServices()->analytics.events(); }

int WholeGame::playsOf(const std::string& file) {
    int n = 0;
    for (const auto& call : audio().plays())
        if (call.file == file) ++n;
    return n;
}

bool WholeGame::sawLine(const std::string& line) {
    const auto& lines = harness.consoleLines();
    // The whole line must match; a part of it does not count.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace nz::support
