// Social posting: the Facebook feed post and the Twitter flow, on scripted
// services. The authorisation's return is taken only from the game's own
// address carrying this flow's request token.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation_support.h"

namespace nz::foundation {
namespace {

using testing::kApiHost;
using testing::kGameUrl;
using testing::TestGame;
namespace services = platform::services;

// Drives Social from a status text to the requests it sends, the pop-up it opens and the secrets
// it stores. A Twitter post first asks the secret store for a pair: a stored pair goes straight to
// the status update, and no pair leads through the request token, the authorisation page, the
// callback address and the access token to a stored pair and then the update. Answers arrive when
// a frame is pumped, so the number of pumps in a test follows the steps it expects. The request
// and access values differ, so that using one for the other shows.
constexpr char kRequestToken[] = "req/tok+1";  // needs escaping in an address
constexpr char kRequestSecret[] = "reqsecret";
constexpr char kAccessToken[] = "acc-token";
constexpr char kAccessSecret[] = "acc-secret";
constexpr char kMessage[] = "Just did level 7 in 01:23";

// The parts are inserted as given, so callers pass escaped text. The default is kRequestToken
// escaped: the slash becomes %2F and the plus becomes %2B.
std::string callbackAddress(std::string_view token = "req%2Ftok%2B1", std::string_view verifier = "ver1") {
    return std::string(kGameUrl) + "?oauth_token=" + std::string(token) + "&oauth_verifier=" + std::string(verifier);
}

// Answers the three OAuth steps and the status update like the service would.
struct TwitterPeer {
    // The token is escaped in this body, so the client has to decode it to kRequestToken before it
    // escapes it again for the page address.
    services::HttpResponse requestToken{200,
                                        "oauth_token=req%2Ftok%2B1&oauth_token_secret=reqsecret&"
                                        "oauth_callback_confirmed=true",
                                        ""};
    services::HttpResponse accessToken{200, "oauth_token=acc-token&oauth_token_secret=acc-secret&user_id=1", ""};
    services::HttpResponse update{200, "{\"id\":1}", ""};

    // The handler reads the fields when a request arrives, so a test may change an answer after
    // attaching. It also keeps this, so the peer must outlive the requests it answers.
    void attach(services::ScriptedHttpTransport& http) {
        http.respondWith([this](const services::HttpRequest& request) {
            const auto path = services::splitUrl(request.url).path;
            if (path == "/oauth/request_token") return requestToken;
            if (path == "/oauth/access_token") return accessToken;
            if (path == "/1/statuses/update.json") return update;
            return services::HttpResponse{404, "", ""};
        });
    }
};

// How many requests went to `path`.
long sentTo(const services::ScriptedHttpTransport& http, std::string_view path) {
    return std::count_if(http.requests().begin(), http.requests().end(),
                         [&](const auto& request) { return services::splitUrl(request.url).path == path; });
}

std::vector<std::string> paths(const services::ScriptedHttpTransport& http) {
    std::vector<std::string> out;
    for (const auto& request : http.requests()) out.push_back(services::splitUrl(request.url).path);
    return out;
}

// Names must match exactly, including case. A missing header gives an empty string, in which the
// callers' searches find nothing, so their checks fail as they should.
std::string header(const services::HttpRequest& request, std::string_view name) {
    for (const auto& [key, value] : request.headers)
        if (key == name) return value;
    return {};
}

// No console line shows a token or a secret.
void expectNoSecretsPrinted(TestGame& game) {
    // The request token is looked for both plain and escaped, and by its first part only, so that
    // a line showing a shortened token is caught too.
    for (const auto& line : game.lines()) {
        for (std::string_view secret :
             {kRequestSecret, "req/tok", "req%2Ftok", kAccessToken, kAccessSecret, "consumersecret"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

struct TwitterFlowTest : ::testing::Test {
    TestGame game;
    TwitterPeer peer;
    void SetUp() override { peer.attach(game.http); }

    // Runs the flow up to the pop-up on the authorisation page.
    void startAuthorisation() {
        game.foundation->ads().showAds();  // the banner is up when the post starts
        // Forgets the banner's own opening, so that entry 0 is the first call the post causes.
        game.popupCalls.clear();
        game.foundation->social().twitterPostStatus(kMessage);
        // The secret store has already answered inside the call above, so one frame is enough to
        // bring the request-token answer and open the page.
        game.pump();
        ASSERT_TRUE(game.popup.isOpen());
    }
    // Looks at the calls and not at the stored values, so a pair that was written and later
    // removed would still count.
    bool storedNothing() const {
        return std::none_of(game.secrets.calls().begin(), game.secrets.calls().end(),
                            [](const auto& call) { return call.op == "write"; });
    }
};

TEST_F(TwitterFlowTest, AuthorisesStoresThePairAndPostsTheStatus) {
    startAuthorisation();
    // The banner gave way to the authorisation page, 290 x 470 at (10, 10).
    ASSERT_GE(game.popupCalls.size(), 2u);
    EXPECT_EQ(game.popupCalls[0].op, "close");
    EXPECT_EQ(game.popupCalls[0].address, "ad.html");
    EXPECT_EQ(game.popupCalls[1].op, "open");
    const auto& state = *game.popup.state();
    EXPECT_EQ(state.rect, (services::PopupRect{10, 10, 290, 470}));
    EXPECT_EQ(services::splitUrl(state.address).host, kApiHost);
    EXPECT_EQ(services::splitUrl(state.address).path, "/oauth/authorize");
    // queryValue decodes, so the result is compared with the plain token, slash and plus included.
    EXPECT_EQ(services::queryValue(state.address, "oauth_token"), kRequestToken);
    EXPECT_EQ(services::queryValue(state.address, "oauth_callback"), kGameUrl);
    EXPECT_EQ(game.http.requests().front().method, "GET");
    EXPECT_NE(header(game.http.requests().front(), "Authorization").find("oauth_callback="), std::string::npos);

    EXPECT_FALSE(game.popup.navigate(callbackAddress()));  // taken, not loaded
    // This frame brings the access-token answer, upon which the pair is stored and the update is
    // sent. The update's own answer is left to the pump further down.
    game.pump();
    ASSERT_EQ(paths(game.http),
              (std::vector<std::string>{"/oauth/request_token", "/oauth/access_token", "/1/statuses/update.json"}));
    const auto& access = game.http.requests()[1];
    EXPECT_EQ(access.method, "POST");
    EXPECT_NE(header(access, "Authorization").find("oauth_verifier=\"ver1\""), std::string::npos);
    EXPECT_EQ(game.secrets.values().at("twittertoken.dat"), kAccessToken);
    EXPECT_EQ(game.secrets.values().at("twittersecret.dat"), kAccessSecret);

    const auto& update = game.http.requests()[2];
    EXPECT_EQ(update.method, "POST");
    // The body holds the status and nothing else: the message, a colon and a space, then the
    // game's address. It is compared after decoding.
    EXPECT_EQ(services::parseQuery(update.body),
              (services::OAuthParams{{"status", std::string(kMessage) + ": " + kGameUrl}}));
    // The update must carry the access token; the request token has served its purpose by then.
    EXPECT_NE(header(update, "Authorization").find("oauth_token=\"acc-token\""), std::string::npos);
    game.pump();
    EXPECT_EQ(std::count(game.lines().begin(), game.lines().end(), "finish"), 1);
    expectNoSecretsPrinted(game);
}

TEST_F(TwitterFlowTest, AStoredPairPostsAtOnceWithoutAPopup) {
    // These are the two names under which the authorisation test finds its pair stored.
    game.secrets.write("twittertoken.dat", kAccessToken);
    game.secrets.write("twittersecret.dat", kAccessSecret);
    game.foundation->social().twitterPostStatus(kMessage);
    // Checked before a frame is played: with a stored pair the update is sent within the call
    // itself.
    EXPECT_EQ(paths(game.http), std::vector<std::string>{"/1/statuses/update.json"});
    EXPECT_FALSE(game.popup.isOpen());
    game.pump();
    EXPECT_EQ(game.newLines(), std::vector<std::string>{"finish"});

    // A failing post neither clears the pair nor authorises again.
    peer.update = {401, "{\"errors\":\"Could not authenticate you\"}", ""};
    // The same pair is used again, now against the 401 set above. The single Error line, the last
    // path and the two remaining secrets together show that the flow stops there.
    game.foundation->social().twitterPostStatus(kMessage);
    game.pump();
    const auto lines = game.newLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Error"));
    EXPECT_EQ(paths(game.http).back(), "/1/statuses/update.json");
    EXPECT_EQ(game.secrets.values().size(), 2u);
}

// The keyring answers in its own time: frames go on and nothing is sent until
// it has; then a stored pair posts, and no pair (also what a keyring past its
// deadline answers) asks for authorisation.
TEST(TwitterFlow, WaitsForTheKeyringWhileFramesGoOn) {
    struct Case {
        const char* what;
        bool stored;
        std::vector<std::string> sent;
        bool authorising;
    };
    const Case cases[] = {
        {"a stored pair", true, {"/1/statuses/update.json"}, false},
        {"no pair", false, {"/oauth/request_token"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        TwitterPeer peer;
        peer.attach(game.http);
        if (c.stored) {
            game.secrets.write("twittertoken.dat", kAccessToken);
            game.secrets.write("twittersecret.dat", kAccessSecret);
        }
        // The hold starts after the pair is written, so what it delays is the answer to the post's
        // own read.
        game.secrets.hold(true);
        game.foundation->social().twitterPostStatus(kMessage);
        game.harness.step(30);
        EXPECT_TRUE(game.http.requests().empty());
        EXPECT_FALSE(game.popup.isOpen());

        game.secrets.hold(false);
        game.pump();
        // The second frame is for the case without a pair, where the store's answer sends the
        // request and only the reply to that request opens the pop-up.
        game.pump();
        EXPECT_EQ(paths(game.http), c.sent);
        EXPECT_EQ(game.popup.isOpen(), c.authorising);
    }
}

TEST_F(TwitterFlowTest, ForgedCallbacksLoadNormallyAndStoreNothing) {
    startAuthorisation();
    // Each address misses at least one of the two conditions, the callback as its beginning and
    // the exact token. The token with a space is the real one with its plus read as a space. The
    // authorisation page holds both the token and the game's address in its query, yet does not
    // begin with that address, so it must load.
    const std::string forged[] = {
        "https://evil.example/?oauth_token=req%2Ftok%2B1&oauth_verifier=v",           // wrong host
        "https://nimbet.example.evil/?oauth_token=req%2Ftok%2B1&oauth_verifier=v",    // host with our name in it
        "http://nimbet.example/?oauth_token=req%2Ftok%2B1&oauth_verifier=v",          // wrong scheme
        "https://evil.example/?r=https://nimbet.example/&oauth_token=req%2Ftok%2B1",  // our address inside
        callbackAddress("someone-elses-token"),                                        // wrong token
        callbackAddress("req/tok 1"),                                                  // decodes differently
        std::string(kGameUrl) + "?oauth_verifier=v",                                   // no token at all
        game.popup.state()->address,                                                   // the authorisation page
    };
    for (const auto& address : forged) {
        // True means the pop-up loads the address as an ordinary page, which leaves the flow
        // waiting for its real return.
        EXPECT_TRUE(game.popup.navigate(address)) << address;
    }
    game.pump();
    EXPECT_EQ(paths(game.http), std::vector<std::string>{"/oauth/request_token"});
    EXPECT_TRUE(storedNothing());

    // The real return still counts afterwards, once; a second one loads.
    EXPECT_FALSE(game.popup.navigate(callbackAddress()));
    EXPECT_TRUE(game.popup.navigate(callbackAddress()));
    game.pump();
    EXPECT_EQ(sentTo(game.http, "/oauth/access_token"), 1);
    EXPECT_EQ(game.secrets.values().size(), 2u);
}

TEST(TwitterFlow, FailedStepsPrintErrorAndEndTheFlow) {
    struct Case {
        const char* what;
        // A pointer to member names the one answer of the peer that the case replaces; the others
        // stay successful.
        services::HttpResponse TwitterPeer::*step;
        services::HttpResponse answer;
        bool reachesPopup;
    };
    // Status 0 with an error text is a transport that got no answer at all. The last case is a
    // successful status whose body lacks the secret.
    const Case cases[] = {
        {"request token refused", &TwitterPeer::requestToken, {401, "Failed to validate oauth signature", ""}, false},
        {"no answer", &TwitterPeer::requestToken, {0, "", "Could not resolve host"}, false},
        {"access refused", &TwitterPeer::accessToken, {401, "oauth_token_secret=leak", ""}, true},
        {"access without a secret", &TwitterPeer::accessToken, {200, "oauth_token=acc-token", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame game;
        TwitterPeer peer;
        // The dot binds tighter than the pointer-to-member operator, so this reads as
        // peer.*(c.step). It changes the peer before the first request.
        peer.*c.step = c.answer;
        peer.attach(game.http);
        game.foundation->social().twitterPostStatus(kMessage);
        game.pump();
        EXPECT_EQ(game.popup.isOpen(), c.reachesPopup);
        if (c.reachesPopup) {
            // Without this return the access-token step, which these cases break, would not be
            // reached.
            game.popup.navigate(callbackAddress());
            game.pump();
            game.pump();
        }
        EXPECT_EQ(sentTo(game.http, "/1/statuses/update.json"), 0);
        EXPECT_TRUE(game.secrets.values().empty());
        const bool printedError = std::any_of(game.lines().begin(), game.lines().end(),
                                              [](const std::string& l) { return l.starts_with("Error"); });
        // A 401 or a 0 prints an Error line. The 200 without a secret ends the flow with no such
        // line, and the checks above show that it neither stores nor posts.
        EXPECT_EQ(printedError, c.answer.status != 200);
        // The word stands in the body of the refused access answer, so an error line that quoted
        // the body would be caught here.
        for (const auto& line : game.lines()) EXPECT_EQ(line.find("leak"), std::string::npos) << line;
        expectNoSecretsPrinted(game);
    }
}

TEST(TwitterCallback, BeginsWithTheCallbackAtABoundaryAndCarriesTheToken) {
    struct Case {
        std::string address, callback;
        bool taken;
    };
    // The character after the callback decides: with the callback ending in /back, a question mark
    // is accepted, but the d of /backdoor is not. A dot or a port after the host is refused
    // likewise, since either names another host or port. A fragment is not part of the token, the
    // token's case counts, and an empty callback matches nothing.
    const Case cases[] = {
        {"https://site.example?oauth_token=t", "https://site.example", true},
        {"https://site.example/?oauth_token=t&oauth_verifier=v", "https://site.example", true},
        {"https://site.example/back?oauth_token=t", "https://site.example/back", true},
        {"https://site.example.evil/?oauth_token=t", "https://site.example", false},
        {"https://site.example:8443/?oauth_token=t", "https://site.example", false},
        {"https://site.example/backdoor?oauth_token=t", "https://site.example/back", false},
        {"https://site.example/?oauth_token=t#x", "https://site.example/", true},
        {"https://site.example/?oauth_token=T", "https://site.example/", false},
        {"https://site.example/?oauth_token=t", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isTwitterCallback(c.address, c.callback, "t"), c.taken) << c.address << " / " << c.callback;
    }
    // An empty expected token would equal the empty value in the address, so it has to be refused
    // for itself.
    EXPECT_FALSE(isTwitterCallback("https://site.example/?oauth_token=", "https://site.example/", ""));
}

TEST(FacebookPost, SendsTheFeedPostOnlyAfterTheLogin) {
    TestGame game;
    game.foundation->social().facebookPostStatus(kMessage);
    ASSERT_EQ(game.facebook.logins().size(), 1u);
    EXPECT_EQ(game.facebook.logins()[0].appId, "123456789012345");
    EXPECT_EQ(game.facebook.logins()[0].permissions, std::vector<std::string>{"publish_stream"});
    EXPECT_EQ(game.newLines(), std::vector<std::string>{kMessage});

    // Neither of these phases may release the post, and nor may the "login" of a "request" event
    // below: the kind and the phase must both fit.
    for (const char* phase : {"loginCancelled", "loginFailed"}) {
        game.facebook.emit({"session", phase});
    }
    game.facebook.emit({"request", "login"});
    game.pump();
    EXPECT_TRUE(game.facebook.requests().empty());
    game.facebook.emit({"session", "login"});
    game.pump();
    // Each of the four events prints its kind, whether or not it leads to a post.
    EXPECT_EQ(game.newLines(), (std::vector<std::string>{"session", "session", "request", "session"}));
    ASSERT_EQ(game.facebook.requests().size(), 1u);
    const auto& request = game.facebook.requests()[0];
    EXPECT_EQ(request.graphPath, "me/feed");
    EXPECT_EQ(request.method, "POST");
    // The message is the caller's, while the link and picture equal the GAME_URL and
    // GAME_IMAGE_URL values of the test deployment.
    EXPECT_EQ(request.params, (services::FacebookParams{
                                  {"message", kMessage},
                                  {"name", "Install NIMBET ZINDLES"},
                                  {"caption", "NIMBET ZINDLES"},
                                  {"description", "Guess the mysterious nimbet object in this fun physics-based mobile game."},
                                  {"link", kGameUrl},
                                  {"picture", std::string(kGameUrl) + "images/icon90.png"},
                              }));
}

// The transport and the peer are declared outside the block so that they outlive the game, the
// client and Social, and the request is still unanswered when those are destroyed.
TEST(SocialPosting, CompletionsAfterTheGameHasGoneDoNothing) {
    services::ScriptedHttpTransport http;
    TwitterPeer peer;
    peer.attach(http);
    {
        TestGame game;
        services::OAuthClient oauth(http, {});
        // Social is built by hand here because it needs a client on the outer transport; the
        // game's own would go away together with its transport.
        Social social([](std::string_view) {}, [](std::string_view) {}, game.settings(), game.foundation->i18n(),
                      {nullptr, &oauth, &game.secrets, &game.popup});
        social.twitterPostStatus(kMessage);
    }
    http.pump();  // the request-token answer arrives after both are gone
    // Getting this far is the whole check: a completion that touched a destroyed object could
    // crash in the pump above or be reported by a memory checker.
    SUCCEED();
}

}  // namespace
}  // namespace nz::foundation
