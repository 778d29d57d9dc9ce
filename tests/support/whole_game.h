// The whole game on a headless harness, wired as the binary wires it, up to
// the layer a test needs: the foundation, the game (level table, registries,
// shape catalogue), then the level, loading and menu scenes. Every test
// folder's game, the soak and the benchmarks start from it; helpers read the
// saved files, the console and what the recorders saw.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/startup.h"
#include "game/level_scenes.h"
#include "platform/audio/recording/recording_audio.h"
#include "platform/headless/harness.h"
#include "platform/services/deploy_config.h"
#include "platform/widgets/frame_rate_meter.h"
#include "screens/menu_scenes.h"

namespace nz::game {
class GameLevel;
}

namespace nz::support {

// How far up the game is built; each includes all before it.
enum class Build { Foundation, Game, LevelScenes, LoadingScenes, MenuScenes };

struct WholeGameOptions {
    platform::headless::HarnessOptions harness;
    // The deployment the foundation reads; empty: the runtime's own.
    std::optional<platform::services::DeployConfig> deploy;
    foundation::DebugSwitches debug;
    std::string environment;  // the system's, set before the foundation; empty: the harness's
    // Changes to the settings once built, before the game reads them (other build switches).
    std::function<void(foundation::Settings&)> adjust;
    Build build = Build::MenuScenes;
};

// Leaderboards and achievements as a deployment names them, so those services run too.
platform::services::DeployConfig boardsDeployment();

class WholeGame {
public:
    explicit WholeGame(WholeGameOptions options = {});
    // Leaves the open scene first: its level and the menus reach the game until it goes.
    ~WholeGame();
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    platform::headless::Harness harness;
    std::unique_ptr<foundation::Foundation> foundation;
    std::unique_ptr<platform::widgets::FrameRateMeter> meter;  // with FPS on
    std::unique_ptr<game::Game> game;
    std::unique_ptr<screens::MenuScenes> menus;

    platform::Runtime& runtime() { return harness.runtime(); }
    // Opens a scene and plays one frame.
    void open(const std::string& scene);
    const std::string& current();
    // Taps the middle of an object that stands where its group does.
    void tapOn(const platform::display::DisplayObject& object) { harness.tap(object.x, object.y); }
    // The level of the open scene, if it is a level scene; level() throws when none is.
    game::GameLevel* openLevel();
    game::GameLevel& level();

    // Files in the documents folder.
    std::optional<std::string> file(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& value) const;

    const std::vector<std::string>& events();
    platform::audio::RecordingAudio& audio() { return *runtime().recordingAudio(); }
    // Plays (not refused) of a sound file, as the game named it.
    int playsOf(const std::string& file);
    bool sawLine(const std::string& line);
};

}  // namespace nz::support
