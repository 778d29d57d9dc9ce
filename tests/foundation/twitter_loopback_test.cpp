// The whole Twitter flow over real HTTP against a loopback peer: request
// token, the pop-up's return, access token into the secret store, the status
// posted; then a second post that reuses the stored pair without a pop-up.
#include <gtest/gtest.h>

#include <chrono>

#include "foundation_support.h"
#include "platform/services/curl/curl_transport.h"
#include "tests/services/loopback_peer.h"

namespace nz::foundation {
namespace {

namespace services = platform::services;
using services::testing::LoopbackPeer;
using services::testing::PeerRequest;
using services::testing::PeerResponse;

// A real CurlTransport, an OAuthClient, a secret store and a pop-up are wired into one Foundation
// and talk to a peer that answers by path. An answer takes effect when settle() pumps it, and
// handling it may start the next request, so the test settles once for each step. This limit
// bounds each wait, so a lost answer shows as a failure and not as a hang. At the end the requests
// recorded by the peer are checked in order.
constexpr std::chrono::seconds kLimit{10};

// Without a question mark find() gives npos and substr() keeps the whole target.
std::string pathOf(const PeerRequest& request) { return request.target.substr(0, request.target.find('?')); }

TEST(TwitterOverHttp, AuthorisesOncePostsTwice) {
    LoopbackPeer peer([](const PeerRequest& request) {
        const std::string path = pathOf(request);
        // Request and access tokens have different values, so the checks below can tell which pair
        // was sent or stored.
        if (path == "/oauth/request_token") return PeerResponse{200, "oauth_token=rt1&oauth_token_secret=rs1"};
        if (path == "/oauth/access_token") return PeerResponse{200, "oauth_token=at1&oauth_token_secret=as1"};
        if (path == "/1/statuses/update.json") return PeerResponse{200, "{\"id\":7}"};
        return PeerResponse{404, ""};
    });
    platform::headless::Harness harness;
    services::CurlTransport http({.allowPlainHttp = true});
    // The scheme and allowPlainHttp belong together, since the client builds http addresses that
    // the transport must accept.
    services::OAuthClient oauth(http, harness.runtime().console().sink(), {.scheme = "http"});
    services::MemorySecretStore secrets;
    services::WebPopup popup({}, harness.runtime().console().sink());
    auto deploy = testing::testDeployment();
    // The host is set before the Foundation is built, because the deployment is handed to its
    // constructor.
    deploy.set("TWITTER_API_HOST", peer.host());
    // The services are passed by address and declared earlier, so they are destroyed after the
    // foundation.
    Foundation foundation(harness.runtime(), deploy, {}, {nullptr, &oauth, &secrets, &popup});
    auto settle = [&] {
        // Waiting comes first, so that the finished answer is there for pump() to deliver.
        ASSERT_TRUE(http.waitIdle(kLimit));
        http.pump();
    };

    foundation.social().twitterPostStatus("Just did level 3");
    settle();
    ASSERT_TRUE(popup.isOpen());
    // The return address carries the token from the first answer and a verifier. navigate()
    // answers false for it, and the flow goes on to the access token.
    EXPECT_FALSE(popup.navigate(std::string(testing::kGameUrl) + "?oauth_token=rt1&oauth_verifier=v1"));
    settle();  // access token
    settle();  // status update
    // The stored pair is the one from the access answer, not rt1 and rs1.
    EXPECT_EQ(secrets.values().at("twittertoken.dat"), "at1");
    EXPECT_EQ(secrets.values().at("twittersecret.dat"), "as1");

    // Closed by hand, so that isOpen() below shows whether the second post opened it again.
    popup.close();
    foundation.social().twitterPostStatus("Just did level 4");
    settle();
    EXPECT_FALSE(popup.isOpen());

    const auto got = peer.requests();
    // Three requests for the first post and one for the second. A wrong count stops the test
    // before the entries are indexed.
    ASSERT_EQ(got.size(), 4u);
    const std::string expectedPaths[] = {"/oauth/request_token", "/oauth/access_token", "/1/statuses/update.json",
                                         "/1/statuses/update.json"};
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(pathOf(got[i]), expectedPaths[i]);
        EXPECT_TRUE(got[i].header("Authorization").starts_with("OAuth ")) << i;
        EXPECT_NE(got[i].header("Authorization").find("oauth_signature_method=\"HMAC-SHA1\""), std::string::npos);
    }
    // The second request trades the request token and the verifier for the access token, so both
    // must be in its header.
    EXPECT_NE(got[1].header("Authorization").find("oauth_verifier=\"v1\""), std::string::npos);
    EXPECT_NE(got[1].header("Authorization").find("oauth_token=\"rt1\""), std::string::npos);
    // The whole parsed body is compared, so the status is its only parameter, and the OAuth values
    // travel in the header.
    EXPECT_EQ(services::parseQuery(got[2].body),
              (services::OAuthParams{{"status", std::string("Just did level 3: ") + testing::kGameUrl}}));
    EXPECT_EQ(services::parseQuery(got[3].body),
              (services::OAuthParams{{"status", std::string("Just did level 4: ") + testing::kGameUrl}}));
    // The second post is signed with the stored access token.
    EXPECT_NE(got[3].header("Authorization").find("oauth_token=\"at1\""), std::string::npos);
    EXPECT_EQ(std::count(harness.consoleLines().begin(), harness.consoleLines().end(), "finish"), 2);
}

}  // namespace
}  // namespace nz::foundation
