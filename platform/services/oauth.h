// OAuth 1.0a client (HMAC-SHA1, version "1.0") over the HTTP transport:
// request token, authorisation address, access token and signed calls. The
// consumer's host comes from the deployment configuration; tokens, secrets
// and signatures are never printed.
#pragma once

#include "platform/services/console_sink.h"
#include "platform/services/http.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nz::platform::services {

using OAuthParams = std::vector<std::pair<std::string, std::string>>;

// Percent-encoding as OAuth signs it: everything but A-Z a-z 0-9 - . _ ~.
std::string percentEncode(std::string_view text);
// Decodes %XX and '+' (form encoding); a malformed escape stays as it stands.
std::string percentDecode(std::string_view text);
// The name=value pairs of a query or form body, decoded, in order.
OAuthParams parseQuery(std::string_view query);
// The decoded value of `key` in the query of `address` (after its first '?').
std::optional<std::string> queryValue(std::string_view address, std::string_view key);

// The base string URI: scheme and host in lower case, a default port dropped,
// no query or fragment.
std::string baseStringUri(std::string_view url);
// The signature base string over every parameter of the request (query,
// form body and the oauth_ ones, without oauth_signature).
std::string signatureBaseString(std::string_view method, std::string_view url, const OAuthParams& params);
// The HMAC-SHA1 signature of a base string, base64-encoded.
std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret);

struct OAuthConsumer {
    std::string key{};
    std::string secret{};
    std::string host{};      // bare host name, optionally with a port
    std::string callback{};  // the address the authorisation returns to
};

struct OAuthToken {
    std::string token{};
    std::string secret{};
};

// oauth_token and oauth_token_secret from a form-encoded answer; nothing
// unless both are present and non-empty.
std::optional<OAuthToken> parseTokenResponse(std::string_view body);

struct OAuthOptions {
    std::string scheme = "https";           // "http" only for loopback tests
    std::function<std::string()> nonce{};   // default: 32 random hex digits
    std::function<std::int64_t()> clock{};  // seconds since the epoch; default: wall clock
};

class OAuthClient {
public:
    static constexpr std::string_view kRequestTokenPath = "/oauth/request_token";
    static constexpr std::string_view kAuthorizePath = "/oauth/authorize";
    static constexpr std::string_view kAccessTokenPath = "/oauth/access_token";

    using Options = OAuthOptions;
    using Completion = HttpTransport::Completion;

    // `http` must outlive the client.
    OAuthClient(HttpTransport& http, ConsoleSink console, Options options = {});

    // (a) Asks for a request token with `method`, sending the callback address.
    void requestToken(const OAuthConsumer& consumer, std::string_view method, Completion done);

    // (b) The authorisation page: the authorize endpoint with "oauth_token"
    // and "oauth_callback".
    std::string authorizeUrl(const OAuthConsumer& consumer, std::string_view requestToken) const;

    // (c) Trades the request token and its secret, with the verifier, for an
    // access token, with `method`.
    void accessToken(const OAuthConsumer& consumer, const OAuthToken& request, std::string_view verifier,
                     std::string_view method, Completion done);

    // (e) A call signed with an access-token pair: `path` on the consumer's
    // host, `method`, named parameters (sent in the query for GET, as a form
    // body otherwise).
    void call(const OAuthConsumer& consumer, const OAuthToken& access, std::string_view path,
              std::string_view method, const OAuthParams& params, Completion done);

    // The signed request the calls above send: `params` in the query or body,
    // `protocol` (oauth_callback, oauth_verifier) in the Authorization header.
    HttpRequest sign(const OAuthConsumer& consumer, const OAuthToken* token, std::string_view method,
                     std::string_view url, const OAuthParams& params, const OAuthParams& protocol = {}) const;

    // True when the consumer has a key, a secret and a bare host; otherwise
    // prints one line (once per client) and the request is not sent.
    bool usable(const OAuthConsumer& consumer);

private:
    std::string address(const OAuthConsumer& consumer, std::string_view path) const;

    HttpTransport& http_;
    ConsoleSink console_;
    Options options_;
    bool reported_ = false;
};

}  // namespace nz::platform::services
