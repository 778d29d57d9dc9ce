// The OAuth 1.0a client: builds signed requests and hands them to the HTTP
// transport. Only key names reach the console or the trace.
#include "platform/services/oauth.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>

namespace nz::platform::services {
namespace {

// Three of the public calls share one path: usable checks the consumer, address builds the URL,
// sign produces the finished request, and http_ takes it with the caller's completion.
// authorizeUrl stands apart: it only composes the address of the authorisation page, unsigned and
// unchecked. The steps build on each other, since the token and secret from requestToken's answer
// go into accessToken, and the pair that returns goes into call. The client stores none of these,
// so the caller passes consumer and tokens each time.
std::string randomNonce() {
    std::random_device device;
    constexpr std::string_view digits = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (int i = 0; i < 8; ++i) {
        // Each word from the device gives its low 16 bits as four hex digits, lowest first, so
        // eight words make 32 digits. A word ending in 1a2b adds "b2a1".
        auto word = device();
        for (int j = 0; j < 4; ++j) {
            out += digits[word & 0xF];
            word >>= 4;
        }
    }
    return out;
}

// A host name with an optional port, nothing that could change the address
// (no scheme, user part, path, query or blanks).
bool isBareHost(std::string_view host) {
    // Only the characters are checked, not the form: "localhost:8080" passes, while "user@host"
    // fails on '@' and "host/x" on '/'. Brackets and colons are let through for IPv6 literals. The
    // unsigned char parameter matters because isalnum is undefined for negative values.
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    });
}

std::string joinForm(const OAuthParams& params) {
    std::string out;
    for (const auto& [name, value] : params) {
        // Even a pair with an empty name and value adds '=', so an empty result reliably means the
        // first pair. {a, "1 2"} and {b, ""} give "a=1%202&b=".
        if (!out.empty()) {
            out += '&';
        }
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

}  // namespace

OAuthClient::OAuthClient(HttpTransport& http, ConsoleSink console, Options options)
    : http_(http), console_(std::move(console)), options_(std::move(options)) {
    // Filling in the defaults here lets sign call both functions without testing them; a test can
    // pass its own to get a repeatable signature.
    if (!options_.nonce) {
        options_.nonce = randomNonce;
    }
    if (!options_.clock) {
        options_.clock = [] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
        };
    }
}

bool OAuthClient::usable(const OAuthConsumer& consumer) {
    if (!consumer.key.empty() && !consumer.secret.empty() && isBareHost(consumer.host)) {
        return true;
    }
    if (!reported_) {
        reported_ = true;
        // An empty host counts as missing configuration, so the second message is kept for a host
        // that is present but holds a forbidden character.
        say(console_, consumer.host.empty() || isBareHost(consumer.host)
                          ? "oauth: off, the deployment configuration lacks the consumer key, secret or API host"
                          : "oauth: off, the API host in the deployment configuration is not a bare host name");
    }
    return false;
}

std::string OAuthClient::address(const OAuthConsumer& consumer, std::string_view path) const {
    return options_.scheme + "://" + consumer.host + std::string(path);
}

HttpRequest OAuthClient::sign(const OAuthConsumer& consumer, const OAuthToken* token, std::string_view method,
                              std::string_view url, const OAuthParams& params,
                              const OAuthParams& protocol) const {
    // Nonce and timestamp are asked for anew on each signing and are themselves signed, so signing
    // the same call twice normally gives two different signatures.
    OAuthParams oauth = {
        {"oauth_consumer_key", consumer.key},
        {"oauth_nonce", options_.nonce()},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", std::to_string(options_.clock())},
        {"oauth_version", "1.0"},
    };
    // A request token is asked for before any token exists; then oauth_token is left out and the
    // signing key ends with an empty token secret.
    if (token != nullptr) {
        oauth.emplace_back("oauth_token", token->token);
    }
    oauth.insert(oauth.end(), protocol.begin(), protocol.end());

    // Everything signed: the address's own query, the parameters, the oauth_ set.
    OAuthParams signedParams = oauth;
    // The query is decoded first because signatureBaseString encodes every name and value itself;
    // passing it on raw would encode it twice.
    if (const auto question = url.find('?'); question != std::string_view::npos) {
        const auto query = parseQuery(url.substr(question + 1));
        signedParams.insert(signedParams.end(), query.begin(), query.end());
    }
    signedParams.insert(signedParams.end(), params.begin(), params.end());

    const std::string base = signatureBaseString(method, url, signedParams);
    // Added only after the base string is built from signedParams, because the signature cannot
    // cover itself.
    oauth.emplace_back("oauth_signature",
                       hmacSha1Signature(base, consumer.secret, token != nullptr ? token->secret : std::string{}));
    std::sort(oauth.begin(), oauth.end());

    HttpRequest request;
    request.method = std::string(method);
    request.url = std::string(url);
    std::string header = "OAuth ";
    for (std::size_t i = 0; i < oauth.size(); ++i) {
        header += (i == 0 ? "" : ", ") + percentEncode(oauth[i].first) + "=\"" + percentEncode(oauth[i].second) + '"';
    }
    request.headers.emplace_back("Authorization", std::move(header));
    if (!params.empty()) {
        if (request.method == "GET") {
            // A URL that already has a query is extended with '&': "/items?x=1" with y=2 becomes
            // "/items?x=1&y=2". The signature covers both parts.
            request.url += (url.find('?') == std::string_view::npos ? '?' : '&') + joinForm(params);
        } else {
            request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
            request.body = joinForm(params);
        }
    }
    // Names alone are passed along, never values. The sort must come before unique, which removes
    // only neighbouring duplicates.
    for (const auto& [name, value] : signedParams) {
        request.parameterNames.push_back(name);
    }
    request.parameterNames.push_back("oauth_signature");
    std::sort(request.parameterNames.begin(), request.parameterNames.end());
    request.parameterNames.erase(std::unique(request.parameterNames.begin(), request.parameterNames.end()),
                                 request.parameterNames.end());
    return request;
}

void OAuthClient::requestToken(const OAuthConsumer& consumer, std::string_view method, Completion done) {
    if (!usable(consumer)) {
        return;
    }
    // The callback goes in as a protocol parameter, so it is signed and travels in the
    // Authorization header, not in the query or body. With an unusable consumer the method has
    // already returned, and done is not called.
    http_.send(sign(consumer, nullptr, method, address(consumer, kRequestTokenPath), {},
                    {{"oauth_callback", consumer.callback}}),
               std::move(done));
}

std::string OAuthClient::authorizeUrl(const OAuthConsumer& consumer, std::string_view requestToken) const {
    return address(consumer, kAuthorizePath) + "?oauth_token=" + percentEncode(requestToken) +
           "&oauth_callback=" + percentEncode(consumer.callback);
}

void OAuthClient::accessToken(const OAuthConsumer& consumer, const OAuthToken& request, std::string_view verifier,
                              std::string_view method, Completion done) {
    if (!usable(consumer)) {
        return;
    }
    http_.send(sign(consumer, &request, method, address(consumer, kAccessTokenPath), {},
                    {{"oauth_verifier", std::string(verifier)}}),
               std::move(done));
}

void OAuthClient::call(const OAuthConsumer& consumer, const OAuthToken& access, std::string_view path,
                       std::string_view method, const OAuthParams& params, Completion done) {
    if (!usable(consumer)) {
        return;
    }
    if (!path.starts_with('/')) {
        // Anything else would let the path rewrite the host ("@other/...").
        say(console_, "oauth: a call path must begin with /; not sent");
        return;
    }
    http_.send(sign(consumer, &access, method, address(consumer, path), params), std::move(done));
}

}  // namespace nz::platform::services
