// One of each service, as the runtime owns them, with the two ways to make a
// set: the desktop stand-ins for a real run, the recorders for tests.
#pragma once

#include "platform/services/analytics.h"
#include "platform/services/console_sink.h"
#include "platform/services/deploy_config.h"
#include "platform/services/facebook.h"
#include "platform/services/http.h"
#include "platform/services/leaderboard.h"
#include "platform/services/oauth.h"
#include "platform/services/secret_store.h"
#include "platform/services/web_popup.h"

#include <filesystem>
#include <memory>

namespace nz::platform::services {

class RecordingAnalytics;
class RecordingLeaderboard;
class ScriptedHttpTransport;
class MemorySecretStore;
class RecordingFacebook;

struct ServiceSet {
    DeployConfig deploy;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<Leaderboard> leaderboard;
    std::unique_ptr<HttpTransport> http;  // before oauth, which holds a reference to it
    std::unique_ptr<OAuthClient> oauth;
    std::unique_ptr<SecretStore> secrets;
    std::unique_ptr<Facebook> facebook;
    std::unique_ptr<WebPopup> popup;

    // Delivers finished requests and queued events. Called once a frame.
    void pump() const;
};

struct DesktopServicesSetup {
    std::filesystem::path documents;  // analytics file and leaderboard database live here
    DeployConfig deploy;
    ConsoleSink console;
    WebPopup::OpenUrl openUrl;        // the system's open-URL, for real pages
};

// Analytics file, SQLite leaderboard, libcurl over HTTPS, libsecret keyring,
// offline Facebook and the pop-up model.
ServiceSet makeDesktopServices(DesktopServicesSetup setup);

// Recorders for tests, owned by `set`; the references stay valid while it lives.
struct RecordingServices {
    ServiceSet set;
    RecordingAnalytics& analytics;
    RecordingLeaderboard& leaderboard;
    ScriptedHttpTransport& http;
    MemorySecretStore& secrets;
    RecordingFacebook& facebook;
};
RecordingServices makeRecordingServices(DeployConfig deploy, ConsoleSink console, WebPopup::OpenUrl openUrl = {},
                                        OAuthOptions oauth = {});

}  // namespace nz::platform::services
