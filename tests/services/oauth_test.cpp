// OAuth 1.0a: the signature base string and signature match published
// worked examples, and the client's request-token, authorise, access-token
// and signed-call steps send what a provider expects, through a scripted
// transport, without a value ever reaching the console or the trace.
#include "platform/services/oauth.h"
#include "platform/services/recording/scripted_http.h"

#include "services_support.h"

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;

// The worked example of RFC 5849 section 3.4.1: repeated names, encoded
// values, empty values, a default port and a host in capitals.
TEST(OAuthSigning, BaseStringMatchesTheProtocolExample) {
    // b5 stands both here and in the URL's query, yet once in the expected text.
    // signatureBaseString() therefore ignores the query, and its caller must pass the query's
    // parameters in this list, already decoded.
    const OAuthParams params = {
        {"b5", "=%3D"}, {"a3", "a"}, {"c@", ""}, {"a2", "r b"},
        {"oauth_consumer_key", "9dagj38o78pch4q4"}, {"oauth_token", "kkg2d1bg8f75shh5"},
        {"oauth_signature_method", "HMAC-SHA1"}, {"oauth_timestamp", "137131201"},
        {"oauth_nonce", "7d8f3e4a"}, {"c2", ""}, {"a3", "2 q"},
    };
    // Names and values are encoded, sorted, joined and then encoded again, so "r b" becomes r%20b
    // and ends as r%2520b. The sort works on the encoded form: "c@" is c%40 and comes before c2,
    // because '%' sorts below '2', while a raw '@' would sort above it. Equal names are ordered by
    // value, which puts a3 with "2 q" ahead of a3 with "a".
    EXPECT_EQ(signatureBaseString("post", "http://EXAMPLE.COM:80/request?b5=%3D%253D", params),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D"
              "%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9dagj38o78pch4q4%26oauth_nonce%3D7d8f3e4a"
              "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

// Scheme and host are lowered but the path keeps its capitals. A port is dropped only when it is
// the default of its own scheme, so 443 goes from https and stays on http. Query and fragment are
// cut off, and an empty path becomes "/".
TEST(OAuthSigning, BaseStringUriNormalisesSchemeHostAndPort) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"HTTP://Example.COM:80/Path?q=1#frag", "http://example.com/Path"},
        {"https://api.example.test:443/oauth/request_token", "https://api.example.test/oauth/request_token"},
        {"https://api.example.test:8443/x", "https://api.example.test:8443/x"},
        {"http://example.com:443/x", "http://example.com:443/x"},
        {"http://example.com", "http://example.com/"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(baseStringUri(url), expected) << url;
    }
}

// The published example of a signed status update: a query parameter, a
// form parameter with reserved characters, and an access-token pair.
TEST(OAuthSigning, SignedRequestMatchesThePublishedStatusExample) {
    ScriptedHttpTransport http;
    // The nonce and the time are both part of the signed text, so they must be fixed for the
    // signature to be repeatable.
    OAuthClient client(http, {},
                       {.scheme = "https",
                        .nonce = [] { return std::string("kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"); },
                        .clock = [] { return std::int64_t{1318622958}; }});
    const OAuthConsumer consumer{"xvz1evFS4wEEPTGEFPHBog", "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                                 "api.twitter.com", ""};
    const OAuthToken access{"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd",
                            "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"};

    // include_entities is given only in the URL, yet it has to be signed. Unlike
    // signatureBaseString(), sign() collects the query's parameters itself and adds them to the
    // form parameters.
    const HttpRequest request =
        client.sign(consumer, &access, "POST", "https://api.twitter.com/1.1/statuses/update.json?include_entities=true",
                    {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"}});

    // Signing a base string written out by hand tests the HMAC step alone, so a failure further
    // down with this check passing points at how sign() builds its text. The 20 bytes of the
    // digest give 28 base64 characters, the last one padding.
    EXPECT_EQ(hmacSha1Signature(
                  "POST&https%3A%2F%2Fapi.twitter.com%2F1.1%2Fstatuses%2Fupdate.json&include_entities%3Dtrue"
                  "%26oauth_consumer_key%3Dxvz1evFS4wEEPTGEFPHBog%26oauth_nonce%3DkYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"
                  "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1318622958"
                  "%26oauth_token%3D379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd%26oauth_version%3D1.0"
                  "%26status%3DHello%2520Ladies%2520%252B%2520Gentlemen%252C%2520a%2520signed%2520OAuth%2520request%2521",
                  consumer.secret, access.secret),
              "hCtSmYh+iHYCEqBWrE7C7hYmtUk=");
    ASSERT_FALSE(request.headers.empty());
    EXPECT_EQ(request.headers[0].first, "Authorization");
    // The header holds the oauth_ parameters only, in sorted order. The status and the query
    // parameter are covered by the signature but travel in the body and the URL. The signature is
    // percent-encoded like the other values, so its '+' and '=' become %2B and %3D.
    EXPECT_EQ(request.headers[0].second,
              "OAuth oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\", "
              "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\", "
              "oauth_signature=\"hCtSmYh%2BiHYCEqBWrE7C7hYmtUk%3D\", oauth_signature_method=\"HMAC-SHA1\", "
              "oauth_timestamp=\"1318622958\", oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\", "
              "oauth_version=\"1.0\"");
    // A space in the body is %20 rather than the '+' common in forms, and a real '+' is %2B.
    EXPECT_EQ(request.body, "status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21");
    EXPECT_EQ(request.url, "https://api.twitter.com/1.1/statuses/update.json?include_entities=true");
}

// Only RFC 3986's unreserved characters stand as they are, in texts of any
// length and with any bytes, zero bytes included.
TEST(OAuthSigning, PercentEncodingKeepsOnlyTheUnreservedSet) {
    // Encoding works byte by byte with capital hex digits, so the euro sign becomes its three
    // UTF-8 bytes. The text with a zero byte needs an explicit length, since a plain literal would
    // end at the zero.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {" !\"#$%&'()*+,/:;<=>?@[\\]^`{|}", "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {"\u20ac\x7f", "%E2%82%AC%7F"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(percentEncode(text), encoded) << text;
        EXPECT_EQ(percentDecode(encoded), text) << encoded;
    }
    // Past a megabyte, and with an escape at every offset around that mark.
    const std::string longText(3 << 20, '/');
    // Each of the 3,145,728 slashes becomes %2F, which makes 9,437,184 characters.
    EXPECT_EQ(percentEncode(longText).size(), 3 * longText.size());
    // With 1,048,573 letters in front, the first escape ends exactly at the megabyte mark and the
    // second starts there. The next two lengths put the mark inside the first escape, and the last
    // two start it at the mark and one past it.
    for (std::size_t pad = (1 << 20) - 3; pad <= (1 << 20) + 1; ++pad) {
        EXPECT_EQ(percentDecode(std::string(pad, 'a') + "%41%42"), std::string(pad, 'a') + "AB") << pad;
    }
}

// In a query '+' means a space, so a real plus has to arrive as %2B. Escapes that are not two hex
// digits, such as %zz or a cut-off %4, stay as they are instead of failing the value, and the
// fragment is not part of the last value.
TEST(OAuthSigning, QueriesDecodeValuesAndKeepMalformedEscapes) {
    const std::string address =
        "https://game.example.test/?oauth_token=ab%2Bc&oauth_verifier=v+1%21&empty=&bad=%zz%4#frag";
    EXPECT_EQ(queryValue(address, "oauth_token"), "ab+c");
    EXPECT_EQ(queryValue(address, "oauth_verifier"), "v 1!");
    EXPECT_EQ(queryValue(address, "empty"), "");
    EXPECT_EQ(queryValue(address, "bad"), "%zz%4");
    // A missing name gives nullopt, which callers can tell apart from a name present with an empty
    // value.
    EXPECT_EQ(queryValue(address, "missing"), std::nullopt);
    EXPECT_EQ(percentDecode("%E2%82%AC%e2%82%ac"), "\u20ac\u20ac");
    EXPECT_EQ(percentDecode("a%00b"), std::string("a\0b", 3));  // an escaped zero byte is kept
    // There is no '?' here, so the pair belongs to the path and must not be found.
    EXPECT_EQ(queryValue("https://game.example.test/oauth_token=x", "oauth_token"), std::nullopt);

    EXPECT_EQ(parseTokenResponse("oauth_token=t%2F1&oauth_token_secret=s&oauth_callback_confirmed=true")->token,
              "t/1");
    // A pair with an empty secret is refused as a whole, so a caller gets both parts or nothing. A
    // provider's plain error text ends the same way.
    EXPECT_EQ(parseTokenResponse("oauth_token=t&oauth_token_secret="), std::nullopt);
    EXPECT_EQ(parseTokenResponse("Failed to validate oauth signature and token"), std::nullopt);
}

// Members are built in the order they are declared, so http and console must stay above client,
// which is constructed from them. With the nonce and clock fixed, signatures can differ between
// steps only through the request and the secrets.
struct OAuthFlow : ::testing::Test {
    ScriptedHttpTransport http;
    ConsoleRecorder console;
    std::vector<std::string> trace;
    OAuthClient client{http, console.sink(),
                       {.scheme = "https",
                        .nonce = [] { return std::string("nonce"); },
                        .clock = [] { return std::int64_t{1700000000}; }}};
    OAuthConsumer consumer{"CKEY", "CSECRET-value", "api.example.test", "https://game.example.test/"};

    OAuthFlow() {
        http.setObserver([this](const HttpCall& call) {
            std::string line = std::string(call.method) + " " + std::string(call.host) + std::string(call.path);
            // Only parameter names go into the trace, so comparing it shows what was sent without
            // holding any value.
            for (const auto& name : call.parameterNames) {
                line += " " + name;
            }
            trace.push_back(line);
        });
    }
};

TEST_F(OAuthFlow, RequestAuthoriseAccessAndPostInTurn) {
    // The scripted answers are handed out in the order queued: request token, access token, then
    // the posted status.
    http.queueResponse({200, "oauth_token=REQTOKEN&oauth_token_secret=REQSECRET-value&oauth_callback_confirmed=true", ""});
    http.queueResponse({200, "oauth_token=ACCTOKEN&oauth_token_secret=ACCSECRET-value&screen_name=p", ""});
    http.queueResponse({200, "{\"id\":1}", ""});

    std::optional<OAuthToken> request;
    client.requestToken(consumer, "GET", [&](const HttpResponse& r) { request = parseTokenResponse(r.body); });
    EXPECT_FALSE(request) << "completions wait for the event loop";
    http.pump();
    // The steps below dereference request, so the test must stop here if parsing failed.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->secret, "REQSECRET-value");

    // The address for the user's browser carries the token and the encoded callback, but no secret
    // and no signature.
    EXPECT_EQ(client.authorizeUrl(consumer, request->token),
              "https://api.example.test/oauth/authorize?oauth_token=REQTOKEN"
              "&oauth_callback=https%3A%2F%2Fgame.example.test%2F");

    std::optional<OAuthToken> access;
    client.accessToken(consumer, *request, "VERIFIER", "POST",
                       [&](const HttpResponse& r) { access = parseTokenResponse(r.body); });
    http.pump();
    ASSERT_TRUE(access);

    std::optional<HttpResponse> posted;
    // The caller gives only a path; scheme and host come from the client's options and the
    // consumer.
    client.call(consumer, *access, "/1/statuses/update.json", "POST",
                {{"status", "Just did level 7 in time: 01:23 on NIMBET ZINDLES: https://game.example.test/"}},
                [&](const HttpResponse& r) { posted = r; });
    http.pump();
    ASSERT_TRUE(posted && posted->ok());

    const auto& sent = http.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].url, "https://api.example.test/oauth/request_token");
    EXPECT_NE(sent[0].headers[0].second.find("oauth_callback=\"https%3A%2F%2Fgame.example.test%2F\""), std::string::npos);
    // No token exists yet at the first step, so the parameter must be left out rather than sent
    // empty.
    EXPECT_EQ(sent[0].headers[0].second.find("oauth_token="), std::string::npos);
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].url, "https://api.example.test/oauth/access_token");
    EXPECT_NE(sent[1].headers[0].second.find("oauth_token=\"REQTOKEN\""), std::string::npos);
    EXPECT_NE(sent[1].headers[0].second.find("oauth_verifier=\"VERIFIER\""), std::string::npos);
    EXPECT_EQ(sent[2].url, "https://api.example.test/1/statuses/update.json");
    EXPECT_NE(sent[2].headers[0].second.find("oauth_token=\"ACCTOKEN\""), std::string::npos);
    EXPECT_EQ(sent[2].body,
              "status=Just%20did%20level%207%20in%20time%3A%2001%3A23%20on%20NIMBET%20ZINDLES%3A%20"
              "https%3A%2F%2Fgame.example.test%2F");

    // Each step signs with a different secret pair, so the signatures differ
    // even with the same nonce and time.
    const auto signature = [](const HttpRequest& r) {
        const auto& h = r.headers[0].second;
        // The searched text is 17 characters long, so at lands on the value's first character.
        // Including the '=' and the quote keeps the search from matching oauth_signature_method.
        const auto at = h.find("oauth_signature=\"") + 17;
        return h.substr(at, h.find('"', at) - at);
    };
    EXPECT_NE(signature(sent[0]), signature(sent[1]));
    EXPECT_NE(signature(sent[1]), signature(sent[2]));

    // The names come sorted, with the form's own among them, so status follows oauth_version. The
    // callback appears only in the first step and the verifier only in the second.
    const std::vector<std::string> expectedTrace = {
        "GET api.example.test/oauth/request_token oauth_callback oauth_consumer_key oauth_nonce oauth_signature "
        "oauth_signature_method oauth_timestamp oauth_version",
        "POST api.example.test/oauth/access_token oauth_consumer_key oauth_nonce oauth_signature "
        "oauth_signature_method oauth_timestamp oauth_token oauth_verifier oauth_version",
        "POST api.example.test/1/statuses/update.json oauth_consumer_key oauth_nonce oauth_signature "
        "oauth_signature_method oauth_timestamp oauth_token oauth_version status",
    };
    EXPECT_EQ(trace, expectedTrace);
    EXPECT_TRUE(console.lines.empty());
}

// The consumer is checked before anything is sent, and after a refusal the completion is never
// called, so a caller must not wait for one.
TEST_F(OAuthFlow, AnUnusableConsumerSendsNothingAndSaysSoOnce) {
    struct Case {
        std::string name;
        OAuthConsumer consumer;
        std::string line;
    };
    const Case cases[] = {
        {"no key", {"", "CSECRET-value", "api.example.test", ""}, "lacks the consumer key, secret or API host"},
        {"no host", {"CKEY", "CSECRET-value", "", ""}, "lacks the consumer key, secret or API host"},
        {"host with a path", {"CKEY", "CSECRET-value", "evil.test/x?", ""}, "not a bare host name"},
        {"host with a user", {"CKEY", "CSECRET-value", "api.example.test@evil.test", ""}, "not a bare host name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own client, because the complaint is made once per client and an
        // earlier case would otherwise silence it.
        ScriptedHttpTransport quiet;
        ConsoleRecorder lines;
        OAuthClient inert(quiet, lines.sink());
        bool called = false;
        inert.requestToken(c.consumer, "GET", [&](const HttpResponse&) { called = true; });
        inert.call(c.consumer, {"t", "s"}, "/1/statuses/update.json", "POST", {}, [&](const HttpResponse&) { called = true; });
        quiet.pump();
        EXPECT_TRUE(quiet.requests().empty());
        EXPECT_FALSE(called);
        // Two refused attempts, requestToken() and call(), must share a single line.
        ASSERT_EQ(lines.lines.size(), 1u);
        EXPECT_TRUE(lines.saw(c.line)) << lines.lines[0];
        EXPECT_FALSE(lines.saw("CSECRET-value"));
    }

    // A path that does not start at the root could rewrite the host.
    client.call(consumer, {"t", "s"}, "@evil.test/steal", "POST", {}, {});
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(console.saw("must begin with /"));
}

}  // namespace
}  // namespace nz::platform::services
