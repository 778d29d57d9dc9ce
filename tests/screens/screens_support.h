// The screens tests' headless game: a harness with the foundation, the level
// table, the level, loading and menu scenes; helpers to open a scene, find
// display objects, read and write the saved files and read what was recorded.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/recording/recording_analytics.h"
#include "platform/services/recording/recording_leaderboard.h"
#include "tests/support/whole_game.h"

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

// The click and the menu music, as the game names their files.
inline constexpr char kClick[] = "tapsound_ogg.ogg";
inline constexpr char kMusic[] = "backgroundsound_ogg.ogg";

class TestMenus : public support::WholeGame {
public:
    explicit TestMenus(MenuOptions options = {});

    display::Display& screen();
    const foundation::Settings& settings() const { return foundation->settings(); }

    // Objects on the stage, depth first, bottom to top.
    std::vector<std::shared_ptr<display::DisplayObject>> all(
        const std::function<bool(const display::DisplayObject&)>& match);
    std::shared_ptr<display::DisplayObject> named(const std::string& name);
    std::shared_ptr<display::Image> image(const std::string& path);
    // Texts (plain or of the text-effects kit) showing exactly `text`.
    std::shared_ptr<display::DisplayObject> text(const std::string& text);

    int countEvent(const std::string& name);
    std::vector<platform::audio::RecordingAudio::Call> callsOn(Op op, int channel);
    // Every scene built since the start, in order.
    const std::vector<std::string>& built() const { return *built_; }

private:
    std::shared_ptr<std::vector<std::string>> built_ = std::make_shared<std::vector<std::string>>();
};

// The screen of the open scene, which must be a scene of that screen.
template <class Screen>
Screen& shown(TestMenus& m) {
    auto* module = dynamic_cast<ScreenScene<Screen>*>(m.runtime().scenes().current());
    if (module == nullptr || module->screen() == nullptr) throw std::runtime_error("no such screen is open");
    return *module->screen();
}

}  // namespace nz::screens::testing
