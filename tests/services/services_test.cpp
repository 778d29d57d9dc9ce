// The assembled service sets: with no deployment configuration the local
// analytics file and leaderboard work, every remote service stays inert with
// one line each and nothing leaves the machine; the recording
// set's OAuth client talks through its scripted transport and one pump
// delivers answers and events.
#include "platform/services/services.h"

#include "platform/services/recording/recording_facebook.h"
#include "platform/services/recording/scripted_http.h"

#include "services_support.h"

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

// Checks the desktop set built from an empty DeployConfig by driving each service once, pumping
// once, and then looking at what came out. The two local services must show a result, and the
// OAuth and Facebook calls must show only their console lines.
TEST(ServiceSets, WithoutConfigurationLocalServicesWorkAndRemoteOnesStayInert) {
    TempDir documents;
    ConsoleRecorder console;
    std::vector<std::string> opened;
    // The set is declared after the recorder and the opened list because its callbacks hold
    // references to them; locals are destroyed in reverse order, so the set goes first.
    ServiceSet set = makeDesktopServices(
        {documents.path(), DeployConfig{}, console.sink(), [&opened](std::string_view a) { opened.emplace_back(a); }});
    const DeployConfig& d = set.deploy;

    set.analytics->start(d.text("FLURRY_APP_KEY"));
    set.analytics->logEvent("menu");
    set.leaderboard->start(d.text("OPENFEINT_APP_KEY"), d.text("OPENFEINT_APP_SECRET"), "NIMBET ZINDLES",
                           d.text("OPENFEINT_APP_ID"));
    set.leaderboard->postScore("1", 10, "00:10");
    bool answered = false;
    const OAuthConsumer consumer{d.text("TWITTER_CONSUMER_KEY"), d.text("TWITTER_CONSUMER_SECRET"),
                                 d.text("TWITTER_API_HOST"), d.text("GAME_URL")};
    set.oauth->requestToken(consumer, "GET", [&answered](const HttpResponse&) { answered = true; });
    set.facebook->login(d.text("FACEBOOK_APP_ID"), {}, {"publish_stream"});
    set.pump();

    // Checked after the pump, so a late answer would be caught too; the zero pending count shows
    // that no request is left waiting in the transport.
    EXPECT_FALSE(answered);
    EXPECT_EQ(set.http->pending(), 0u);
    EXPECT_TRUE(std::filesystem::exists(documents.path() / "analytics.jsonl"));
    EXPECT_EQ(set.leaderboard->bestScores(), (std::vector<BoardBest>{{"1", 10, "00:10"}}));
    EXPECT_TRUE(opened.empty());
    // The whole list is compared in order, so the OAuth line must come first, as its call did, and
    // an extra line from analytics or the leaderboard would fail the test.
    const std::vector<std::string> expected = {
        "oauth: off, the deployment configuration lacks the consumer key, secret or API host",
        "facebook: off, the deployment configuration lacks FACEBOOK_APP_ID",
    };
    EXPECT_EQ(console.lines, expected);
}

// Checks that an OAuth answer and a Facebook event, prepared through separate recording objects,
// have both arrived after a single pump of the set.
TEST(ServiceSets, RecordingServicesShareOneScriptedTransportAndPump) {
    auto recording = makeRecordingServices(DeployConfig{}, {}, {}, {.scheme = "http"});
    recording.http.queueResponse({200, "oauth_token=a&oauth_token_secret=b", ""});

    std::optional<OAuthToken> token;
    std::vector<std::string> phases;
    const OAuthConsumer consumer{"k", "s", "127.0.0.1:8080", "https://game.example.test/"};
    recording.set.oauth->requestToken(consumer, "GET",
                                      [&token](const HttpResponse& r) { token = parseTokenResponse(r.body); });
    recording.set.facebook->login("1", [&phases](const FacebookEvent& e) { phases.push_back(e.phase); }, {});
    recording.facebook.emit({"session", "login"});
    recording.set.pump();

    // A fatal assertion, because the next line indexes the first request; the check on token
    // guards its dereference in the same way.
    ASSERT_EQ(recording.http.requests().size(), 1u);
    EXPECT_EQ(recording.http.requests()[0].url, "http://127.0.0.1:8080/oauth/request_token");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->secret, "b");
    EXPECT_EQ(phases, (std::vector<std::string>{"login"}));
}

}  // namespace
}  // namespace nz::platform::services
