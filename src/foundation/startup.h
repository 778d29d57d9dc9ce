// The foundation's share of start-up: the settings table, the console mode,
// the text lookup, the device set-up and the utilities, in that order; and the
// later steps that need only these (the reset of saved files, starting the
// analytics and leaderboard services).
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "foundation/i18n.h"
#include "foundation/settings.h"
#include "foundation/utils.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::services {
class Analytics;
class DeployConfig;
class Leaderboard;
}  // namespace nz::platform::services

namespace nz::foundation {

class Foundation {
public:
    // On the runtime's own services and deployment configuration.
    explicit Foundation(platform::Runtime& runtime, const DebugSwitches& debug = {});
    // Builds the settings from the runtime's platform name, `deploy` and
    // `debug`; makes the console unbuffered under DEBUG; loads the text table
    // of LANGUAGE; hides the status bar and switches the idle timer off; loads
    // the utilities (which seed the random generator).
    Foundation(platform::Runtime& runtime, const platform::services::DeployConfig& deploy,
               const DebugSwitches& debug, SocialServices services);
    Foundation(const Foundation&) = delete;
    Foundation& operator=(const Foundation&) = delete;

    const Settings& settings() const { return settings_; }
    const I18n& i18n() const { return i18n_; }
    Utils& utils() { return *utils_; }
    std::string lookup(std::string_view key) const { return i18n_.lookup(key); }

    // Under RESET: deletes the saved files (Progress::resetSavedFiles) of
    // every level up to `levelCount`, printing how "levels.dat" went, and
    // the Twitter pair from the secret store.
    void resetSavedFiles(int levelCount);

    // Starts analytics when ANALYTICS is on, with FLURRY_APP_KEY.
    void startAnalytics(platform::services::Analytics* analytics) const;
    // Starts the leaderboard when LEADERBOARD is on, with its key, secret,
    // the game's name and its id.
    void startLeaderboard(platform::services::Leaderboard* leaderboard) const;

private:
    Settings settings_;
    I18n i18n_;
    SocialServices services_;
    std::function<void(std::string_view)> print_;  // ordinary console lines
    std::unique_ptr<Utils> utils_;
};

}  // namespace nz::foundation
