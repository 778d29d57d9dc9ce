// The libcurl transport against a loopback peer: what is sent arrives as
// sent, answers come back only through pump(), and what the transport must
// refuse (plain HTTP, oversized answers) fails without reaching anyone.
#include "platform/services/curl/curl_transport.h"

#include "loopback_peer.h"

#include <gtest/gtest.h>

#include <optional>

namespace nz::platform::services {
namespace {

using testing::LoopbackPeer;
using testing::PeerRequest;
using testing::PeerResponse;

// Runs the curl transport against a real HTTP peer on the loopback address. Each case sends one
// request, waits with waitIdle() until the transfer is over, then calls pump(), the step that runs
// the completion. The first test compares what the peer received with what the observer was told,
// and the second counts the requests that got as far as the peer. kLimit bounds each wait.
constexpr std::chrono::seconds kLimit{10};

TEST(CurlTransport, SendsRequestsAndDeliversAnswersOnPump) {
    LoopbackPeer peer([](const PeerRequest& request) {
        return request.target == "/fail" ? PeerResponse{500, "Error body"} : PeerResponse{200, "oauth_token=t"};
    });
    // The peer speaks plain HTTP only, so without this option the request would be refused, as the
    // next test's first case shows.
    CurlTransport transport({.allowPlainHttp = true});
    std::vector<std::string> observed;
    transport.setObserver([&observed](const HttpCall& call) {
        observed.push_back(std::string(call.method) + " " + std::string(call.host) + std::string(call.path));
    });

    struct Case {
        std::string method;
        std::string path;
        std::string body;
        long status;
        bool ok;
    };
    const Case cases[] = {
        {"POST", "/1/statuses/update.json?x=1", "status=hello%20there", 200, true},
        {"GET", "/fail", "", 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request{c.method, "http://" + peer.host() + c.path, {{"Authorization", "OAuth x=\"1\""}}, c.body, {}};
        std::optional<HttpResponse> answer;
        transport.send(std::move(request), [&answer](const HttpResponse& r) { answer = r; });
        ASSERT_TRUE(transport.waitIdle(kLimit));
        EXPECT_FALSE(answer) << "answers wait for the event loop";
        // A finished answer still counts as pending until pump() has delivered it.
        EXPECT_EQ(transport.pending(), 1u);
        transport.pump();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->ok(), c.ok);
        // A 500 is still an answer: ok() is false, but error stays empty because the exchange
        // itself worked.
        EXPECT_TRUE(answer->error.empty()) << answer->error;
        EXPECT_EQ(transport.pending(), 0u);
    }

    const auto got = peer.requests();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/1/statuses/update.json?x=1");
    EXPECT_EQ(got[0].header("Authorization"), "OAuth x=\"1\"");
    EXPECT_EQ(got[0].body, "status=hello%20there");
    EXPECT_EQ(got[1].method, "GET");
    // The observer gets the path without its query: "?x=1" reached the peer but is absent here.
    EXPECT_EQ(observed, (std::vector<std::string>{"POST 127.0.0.1:" + std::to_string(peer.port()) +
                                                      "/1/statuses/update.json",
                                                  "GET 127.0.0.1:" + std::to_string(peer.port()) + "/fail"}));
}

TEST(CurlTransport, RefusesPlainHttpAndOversizedAnswers) {
    LoopbackPeer peer([](const PeerRequest&) { return PeerResponse{200, std::string(4096, 'x')}; });
    struct Case {
        std::string name;
        CurlOptions options;
        // How many requests this case adds at the peer. An oversized answer counts as one, since
        // its size shows only after the peer has replied.
        std::size_t peerRequests;
    };
    const Case cases[] = {
        {"plain http not allowed", {}, 0},
        {"answer too large", {.allowPlainHttp = true, .maxBodyBytes = 1024}, 1},
    };
    // Both cases share one peer whose list keeps growing, so the expected count is a running
    // total: 0, then 1.
    std::size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurlTransport transport(c.options);
        std::optional<HttpResponse> answer;
        transport.send({"GET", "http://" + peer.host() + "/", {}, {}, {}},
                       [&answer](const HttpResponse& r) { answer = r; });
        ASSERT_TRUE(transport.waitIdle(kLimit));
        transport.pump();
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->ok());
        EXPECT_FALSE(answer->error.empty());
        // An answer over the limit is dropped whole; the first 1024 of its 4096 bytes are not
        // handed over.
        EXPECT_TRUE(answer->body.empty());
        seen += c.peerRequests;
        EXPECT_EQ(peer.requests().size(), seen);
    }
}

}  // namespace
}  // namespace nz::platform::services
