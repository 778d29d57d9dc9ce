// The foundation's start-up steps.
#include "foundation/startup.h"

#include "platform/display/display.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"
#include "platform/services/leaderboard.h"
#include "platform/storage/storage.h"

namespace nz::foundation {
namespace {

// Start-up's second step, between the settings and the text lookup.
const std::string& prepareConsole(platform::Runtime& runtime, const Settings& settings) {
    // Runs inside the initialiser of `i18n_`, so the console mode is set before the text table can
    // print a warning. The returned reference points into `settings`, which must outlive its use.
    runtime.console().setUnbuffered(settings.DEBUG);
    return settings.LANGUAGE;
}

// The device set-up, then the values taken once from the platform.
LoadTimeValues prepareDevice(platform::Runtime& runtime) {
    // Called from the initialiser of `loadTimeValues_`, so the device is set up before the content
    // size is read, and the size is ready for `social_` further down.
    runtime.system().setStatusBarHidden(true);
    runtime.system().setIdleTimer(false);
    const double width = runtime.display().contentWidth(), height = runtime.display().contentHeight();
    return {.contentWidth = width,
            .contentHeight = height,
            .centerX = width / 2,
            .centerY = height / 2,
            .isSimulator = runtime.system().environment() == "simulator"};
}

}  // namespace

// Takes the deployment configuration and the social services from the runtime's one service set
// and leaves all the work to the other constructor.
Foundation::Foundation(platform::Runtime& runtime, const DebugSwitches& debug)
    : Foundation(runtime, runtime.services().deploy, debug, socialServicesOf(runtime.services())) {}

// Members are built in the order the class declares them, whatever the order written here. Each
// may use only those declared above it, so moving a declaration in the header can break start-up.
Foundation::Foundation(platform::Runtime& runtime, const platform::services::DeployConfig& deploy,
                       const DebugSwitches& debug, SocialServices services)
    : settings_(makeSettings(runtime.system().platformName(), deploy.keeping(deploySchema(), runtime.console().warnings()),
                            debug)),
      i18n_(prepareConsole(runtime, settings_), runtime.console().warnings()),
      services_(services), print_(runtime.console().sink()), loadTimeValues_(prepareDevice(runtime)),
      random_(runtime.seed()),
      store_(runtime.storage().documentsDir(), runtime.console().warnings(),
             [&storage = runtime.storage()](bool written, std::string_view name, std::string_view value) {
                 // The store calls this only after a save or removal has succeeded; a removal
                 // carries no value. The storage is held by reference and must outlive the store.
                 if (written) storage.reportWrite(name, value);
                 else storage.reportRemove(name);
             }),
      progress_(store_, settings_, runtime.console().warnings()),
      social_(runtime.console().sink(), runtime.console().warnings(), settings_, i18n_, services,
              loadTimeValues_.contentWidth, loadTimeValues_.contentHeight),
      ads_(runtime, settings_, services.popup) {
    store_.removeStaleTemporaries();
}

void Foundation::resetSavedFiles(int levelCount) {
    if (!settings_.RESET) {
        return;
    }
    // The callback adds the stored Twitter pair to what is cleared, so a later Twitter post has to
    // authorise again.
    progress_.resetSavedFiles(levelCount, print_, [this] {
        if (services_.secrets != nullptr) {
            services_.secrets->remove(settings_.TWITTER_TOKEN_FILENAME);
            services_.secrets->remove(settings_.TWITTER_SECRET_FILENAME);
        }
    });
}

void Foundation::startAnalytics(platform::services::Analytics* analytics) const {
    // Both the setting and a service are needed; with either absent this does nothing.
    if (settings_.ANALYTICS && analytics != nullptr) {
        analytics->start(settings_.FLURRY_APP_KEY);
    }
}

void Foundation::startLeaderboard(platform::services::Leaderboard* leaderboard) const {
    if (settings_.LEADERBOARD && leaderboard != nullptr) {
        // The name comes from the text table, so it follows LANGUAGE.
        leaderboard->start(settings_.OPENFEINT_APP_KEY, settings_.OPENFEINT_APP_SECRET, i18n_.lookup("app_name"),
                           settings_.OPENFEINT_APP_ID);
    }
}

}  // namespace nz::foundation
