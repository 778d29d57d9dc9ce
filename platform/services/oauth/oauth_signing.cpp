// OAuth 1.0a signing: percent-encoding, decoding and HMAC-SHA1 come from liboauth, the
// normalisation of the base string follows the protocol's rules.
#include "platform/services/oauth.h"

#include <oauth.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace nz::platform::services {
namespace {

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeDeleter>;

}  // namespace

std::string percentEncode(std::string_view text) {
    const std::string input(text);
    const CString escaped(oauth_url_escape(input.c_str()));
    return escaped ? std::string(escaped.get()) : std::string{};
}

std::string percentDecode(std::string_view text) {
    // A form's '+' is a space; liboauth decodes the %XY escapes, %2B included, after it.
    std::string input(text);
    std::replace(input.begin(), input.end(), '+', ' ');
    std::size_t length = 0;
    const CString decoded(oauth_url_unescape(input.c_str(), &length));
    return decoded ? std::string(decoded.get(), length) : std::string{};
}

OAuthParams parseQuery(std::string_view query) {
    OAuthParams out;
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            out.emplace_back(percentDecode(pair.substr(0, eq)),
                             eq == std::string_view::npos ? std::string{} : percentDecode(pair.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return out;
}

std::optional<std::string> queryValue(std::string_view address, std::string_view key) {
    const auto question = address.find('?');
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view query = address.substr(question + 1);
    query = query.substr(0, query.find('#'));
    for (auto& [name, value] : parseQuery(query)) {
        if (name == key) {
            return std::move(value);
        }
    }
    return std::nullopt;
}

std::string baseStringUri(std::string_view url) {
    UrlParts parts = splitUrl(url);
    const auto dropPort = [&parts](std::string_view port) {
        if (parts.host.size() > port.size() && parts.host.ends_with(port)) {
            parts.host.resize(parts.host.size() - port.size());
        }
    };
    if (parts.scheme == "http") {
        dropPort(":80");
    } else if (parts.scheme == "https") {
        dropPort(":443");
    }
    return parts.scheme + "://" + parts.host + parts.path;
}

std::string signatureBaseString(std::string_view method, std::string_view url, const OAuthParams& params) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(params.size());
    for (const auto& [name, value] : params) {
        encoded.emplace_back(percentEncode(name), percentEncode(value));
    }
    std::sort(encoded.begin(), encoded.end());
    std::string normalized;
    for (const auto& [name, value] : encoded) {
        if (!normalized.empty()) {
            normalized += '&';
        }
        normalized += name + '=' + value;
    }
    std::string verb(method);
    std::transform(verb.begin(), verb.end(), verb.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return verb + '&' + percentEncode(baseStringUri(url)) + '&' + percentEncode(normalized);
}

std::string hmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
    const std::string key = percentEncode(consumerSecret) + '&' + percentEncode(tokenSecret);
    const CString signature(oauth_sign_hmac_sha1_raw(baseString.data(), baseString.size(), key.data(), key.size()));
    return signature ? std::string(signature.get()) : std::string{};
}

std::optional<OAuthToken> parseTokenResponse(std::string_view body) {
    OAuthToken token;
    for (auto& [name, value] : parseQuery(body)) {
        if (name == "oauth_token") {
            token.token = std::move(value);
        } else if (name == "oauth_token_secret") {
            token.secret = std::move(value);
        }
    }
    if (token.token.empty() || token.secret.empty()) {
        return std::nullopt;
    }
    return token;
}

}  // namespace nz::platform::services
