// The foundation's start-up steps.
#include "foundation/startup.h"

#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"
#include "platform/services/leaderboard.h"

namespace nz::foundation {
namespace {

// Start-up's second step, between the settings and the text lookup.
const std::string& prepareConsole(platform::Runtime& runtime, const Settings& settings) {
    runtime.console().setUnbuffered(settings.DEBUG);
    return settings.LANGUAGE;
}

}  // namespace

Foundation::Foundation(platform::Runtime& runtime, const DebugSwitches& debug)
    : Foundation(runtime, runtime.services().deploy, debug, socialServicesOf(runtime.services())) {}

Foundation::Foundation(platform::Runtime& runtime, const platform::services::DeployConfig& deploy,
                       const DebugSwitches& debug, SocialServices services)
    : settings_(makeSettings(runtime.system().platformName(), deploy.keeping(deploySchema(), runtime.console().warnings()),
                            debug)),
      i18n_(prepareConsole(runtime, settings_), runtime.console().warnings()),
      services_(services), print_(runtime.console().sink()) {
    runtime.system().setStatusBarHidden(true);
    runtime.system().setIdleTimer(false);
    utils_ = std::make_unique<Utils>(runtime, settings_, i18n_, services);
    utils_->store().removeStaleTemporaries();
}

void Foundation::resetSavedFiles(int levelCount) {
    if (!settings_.RESET) {
        return;
    }
    utils_->progress().resetSavedFiles(levelCount, print_, [this] {
        if (services_.secrets != nullptr) {
            services_.secrets->remove(settings_.TWITTER_TOKEN_FILENAME);
            services_.secrets->remove(settings_.TWITTER_SECRET_FILENAME);
        }
    });
}

void Foundation::startAnalytics(platform::services::Analytics* analytics) const {
    if (settings_.ANALYTICS && analytics != nullptr) {
        analytics->start(settings_.FLURRY_APP_KEY);
    }
}

void Foundation::startLeaderboard(platform::services::Leaderboard* leaderboard) const {
    if (settings_.LEADERBOARD && leaderboard != nullptr) {
        leaderboard->start(settings_.OPENFEINT_APP_KEY, settings_.OPENFEINT_APP_SECRET, i18n_.lookup("app_name"),
                           settings_.OPENFEINT_APP_ID);
    }
}

}  // namespace nz::foundation
