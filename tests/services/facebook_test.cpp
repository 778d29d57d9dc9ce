// The Facebook stand-ins: the offline one fails its login as a later event
// (or not at all without an application id); the recorder lets a test play
// the login the game waits for.
#include "platform/services/offline/offline_facebook.h"
#include "platform/services/recording/recording_facebook.h"

#include "services_support.h"

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;

TEST(OfflineFacebook, LoginFailsOnTheNextPumpAndOnlyWithAnAppId) {
    struct Case {
        std::string appId;
        std::string line;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"123456789012345", "facebook: no client on this platform; login failed", {"session loginFailed"}},
        {"", "facebook: off, the deployment configuration lacks FACEBOOK_APP_ID", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        ConsoleRecorder console;
        OfflineFacebook facebook(console.sink());
        std::vector<std::string> events;
        facebook.login(c.appId, [&events](const FacebookEvent& e) { events.push_back(e.type + " " + e.phase); },
                       {"publish_stream"});
        EXPECT_TRUE(events.empty()) << "events never arrive inside the login call";
        facebook.pump();
        // The second pump shows that a failure is delivered once: the list must still hold one
        // entry, or none for the empty id.
        facebook.pump();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(console.lines, (std::vector<std::string>{c.line}));
    }
}

TEST(RecordingFacebook, RecordsTheLoginAndPlaysScriptedEvents) {
    RecordingFacebook facebook;
    std::vector<std::string> phases;
    facebook.login("123", [&](const FacebookEvent& e) {
        phases.push_back(e.phase);
        if (e.phase == "login") {
            facebook.request("me/feed", "POST", {{"message", "m"}, {"link", "https://game.example.test/"}});
        }
    }, {"publish_stream"});
    facebook.emit({"session", "login"});
    // The login handler makes the request, so an empty list here proves that emit() only queued
    // the event.
    EXPECT_TRUE(facebook.requests().empty());
    facebook.pump();

    EXPECT_EQ(phases, (std::vector<std::string>{"login"}));
    ASSERT_EQ(facebook.logins().size(), 1u);
    EXPECT_EQ(facebook.logins()[0].permissions, (std::vector<std::string>{"publish_stream"}));
    ASSERT_EQ(facebook.requests().size(), 1u);
    EXPECT_EQ(facebook.requests()[0].graphPath, "me/feed");
    // Parameters keep the order they were given in, so index 1 is the link.
    EXPECT_EQ(facebook.requests()[0].params[1].second, "https://game.example.test/");
}

}  // namespace
}  // namespace nz::platform::services
