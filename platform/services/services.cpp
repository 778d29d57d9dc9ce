// Assembles the service sets; the order of construction follows the one
// dependency between them (the OAuth client uses the HTTP transport).
#include "platform/services/services.h"

#include "platform/services/curl/curl_transport.h"
#include "platform/services/jsonl/jsonl_analytics.h"
#include "platform/services/libsecret/libsecret_store.h"
#include "platform/services/offline/offline_facebook.h"
#include "platform/services/recording/memory_secret_store.h"
#include "platform/services/recording/recording_analytics.h"
#include "platform/services/recording/recording_facebook.h"
#include "platform/services/recording/recording_leaderboard.h"
#include "platform/services/recording/scripted_http.h"
#include "platform/services/sqlite/sqlite_leaderboard.h"

namespace nz::platform::services {

// Two factories fill a ServiceSet with heap-allocated services, and pump() then drives those that
// deliver later: HTTP first, then Facebook, then secrets. A null pointer is skipped, so a partly
// filled or empty set can be pumped. Both factories give the OAuth client a reference to the
// transport itself, which stays put when the set is moved.
void ServiceSet::pump() const {
    if (http) {
        http->pump();
    }
    if (facebook) {
        facebook->pump();
    }
    if (secrets) {
        secrets->pump();
    }
}

ServiceSet makeDesktopServices(DesktopServicesSetup setup) {
    ServiceSet set;
    set.deploy = std::move(setup.deploy);
    set.analytics = std::make_unique<JsonLinesAnalytics>(setup.documents, setup.console);
    set.leaderboard = std::make_unique<SqliteLeaderboard>(setup.documents, setup.console);
    set.http = std::make_unique<CurlTransport>();
    set.oauth = std::make_unique<OAuthClient>(*set.http, setup.console);
    set.secrets = std::make_unique<LibsecretStore>(setup.console);
    set.facebook = std::make_unique<OfflineFacebook>(setup.console);
    // openUrl has its one use here and can be moved; console is passed by lvalue throughout
    // because several services take it.
    set.popup = std::make_unique<WebPopup>(std::move(setup.openUrl), setup.console);
    return set;
}

RecordingServices makeRecordingServices(DeployConfig deploy, ConsoleSink console, WebPopup::OpenUrl openUrl,
                                        OAuthOptions oauth) {
    auto analytics = std::make_unique<RecordingAnalytics>();
    auto leaderboard = std::make_unique<RecordingLeaderboard>();
    auto http = std::make_unique<ScriptedHttpTransport>();
    auto secrets = std::make_unique<MemorySecretStore>();
    auto facebook = std::make_unique<RecordingFacebook>();
    // The references must be bound at initialization, while the local pointers still own the
    // recorders. Moving a unique_ptr hands over the same object, so they stay valid after the
    // moves below.
    RecordingServices out{ServiceSet{}, *analytics, *leaderboard, *http, *secrets, *facebook};
    out.set.deploy = std::move(deploy);
    // Must precede the move of http below, which leaves the local pointer null and *http invalid.
    out.set.oauth = std::make_unique<OAuthClient>(*http, console, std::move(oauth));
    out.set.analytics = std::move(analytics);
    out.set.leaderboard = std::move(leaderboard);
    out.set.http = std::move(http);
    out.set.secrets = std::move(secrets);
    out.set.facebook = std::move(facebook);
    out.set.popup = std::make_unique<WebPopup>(std::move(openUrl), std::move(console));
    return out;
}

}  // namespace nz::platform::services
