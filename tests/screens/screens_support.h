// The screens tests' headless game: a harness with the foundation, the level
// table, the level, loading and menu scenes; helpers to open a scene, find
// display objects, read and write the saved files and read what was recorded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/startup.h"
#include "game/level_scenes.h"
#include "platform/audio/recording/recording_audio.h"
#include "platform/services/recording/recording_analytics.h"
#include "platform/services/recording/recording_leaderboard.h"
#include "platform/testing/harness.h"
#include "screens/menu_scenes.h"

namespace nz::screens::testing {

namespace display = platform::display;
using Op = platform::audio::RecordingAudio::Op;

struct MenuOptions {
    std::string platformName = "Linux";
    foundation::DebugSwitches debug;
    bool ads = true;
    bool analytics = true;
    double scale = 1;
    std::string gameUrl = "https://www.NimbetZindles.com/play";  // the deployment's site
};

class TestMenus {
public:
    explicit TestMenus(MenuOptions options = {});
    ~TestMenus();

    platform::testing::Harness harness;
    std::unique_ptr<foundation::Foundation> foundation;
    std::unique_ptr<game::Game> game;
    std::unique_ptr<MenuScenes> menus;

    platform::Runtime& runtime() { return harness.runtime(); }
    display::Display& screen();
    const foundation::Settings& settings() const { return foundation->settings(); }
    // Opens a scene and plays one frame.
    void open(const std::string& scene);
    const std::string& current();

    // Objects on the stage, depth first, bottom to top.
    std::vector<std::shared_ptr<display::DisplayObject>> all(
        const std::function<bool(const display::DisplayObject&)>& match);
    std::shared_ptr<display::DisplayObject> named(const std::string& name);
    std::shared_ptr<display::Image> image(const std::string& path);
    // Texts (plain or of the text-effects kit) showing exactly `text`.
    std::shared_ptr<display::DisplayObject> text(const std::string& text);

    std::optional<std::string> file(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& value) const;

    const std::vector<std::string>& events() { return runtime().recordingServices()->analytics.events(); }
    int countEvent(const std::string& name);
    platform::audio::RecordingAudio& audio() { return *runtime().recordingAudio(); }
    std::vector<platform::audio::RecordingAudio::Call> callsOn(Op op, int channel);
    // Plays that played (not refused) of a sound file, as the game named it.
    int playsOf(const std::string& file);
    bool sawLine(const std::string& line);
    // Every scene built since the start, in order.
    const std::vector<std::string>& built() const { return *built_; }

private:
    std::shared_ptr<std::vector<std::string>> built_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace nz::screens::testing
