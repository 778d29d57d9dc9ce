// The foundation's share of start-up: the settings table, the console mode,
// the text lookup, the device set-up, the load-time values and the pieces the
// game shares (the random generator, the value store, the saved progress,
// social posting, the advert banner), in that order; and the later steps that
// need only these (the reset of saved files, starting the analytics and
// leaderboard services). One Foundation hands each piece out by name.
#pragma once

#include <functional>
#include <string_view>

#include "foundation/ads.h"
#include "foundation/i18n.h"
#include "foundation/progress.h"
#include "foundation/random.h"
#include "foundation/settings.h"
#include "foundation/social.h"
#include "foundation/store.h"

namespace nz::platform {
class Runtime;
}
namespace nz::platform::services {
class Analytics;
class DeployConfig;
class Leaderboard;
}  // namespace nz::platform::services

namespace nz::foundation {

// What start-up takes once from the platform, in points: the content's size
// and centre, and whether the environment is "simulator".
struct LoadTimeValues {
    double contentWidth = 320;
    double contentHeight = 480;
    double centerX = 160;  // half the content width
    double centerY = 240;  // half the content height
    bool isSimulator = false;
};

class Foundation {
public:
    // On the runtime's own services and deployment configuration.
    explicit Foundation(platform::Runtime& runtime, const DebugSwitches& debug = {});
    // Builds the settings from the runtime's platform name, `deploy` and
    // `debug`; makes the console unbuffered under DEBUG; loads the text table
    // of LANGUAGE; hides the status bar and switches the idle timer off; takes
    // the load-time values and seeds the random generator with the run's seed
    // (the wall clock in whole seconds in a window, fixed or given headless).
    // `runtime` and the services must outlive it.
    Foundation(platform::Runtime& runtime, const platform::services::DeployConfig& deploy,
               const DebugSwitches& debug, SocialServices services);
    Foundation(const Foundation&) = delete;
    Foundation& operator=(const Foundation&) = delete;

    const Settings& settings() const { return settings_; }
    const I18n& i18n() const { return i18n_; }
    std::string lookup(std::string_view key) const { return i18n_.lookup(key); }
    const LoadTimeValues& loadTimeValues() const { return loadTimeValues_; }

    // Every random choice of the game draws from this one generator.
    Random& random() { return random_; }
    const ValueStore& store() const { return store_; }
    ValueStore& store() { return store_; }
    // Every saved file of the game, read and written in one place.
    const Progress& progress() const { return progress_; }
    Social& social() { return social_; }
    const AdBanner& ads() const { return ads_; }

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
    LoadTimeValues loadTimeValues_;
    Random random_;
    ValueStore store_;
    Progress progress_;
    Social social_;
    AdBanner ads_;
};

}  // namespace nz::foundation
