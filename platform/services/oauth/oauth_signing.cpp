// OAuth 1.0a signing: percent-encoding and decoding come from libcurl (its
// escaping keeps exactly RFC 3986's unreserved set), HMAC-SHA1 and base64
// from OpenSSL's libcrypto; the normalisation of the base string follows the
// protocol's rules.
#include "platform/services/oauth.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace nz::platform::services {
namespace {

struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};
using CurlString = std::unique_ptr<char, CurlFree>;

// libcurl takes lengths as int and refuses inputs past a few megabytes, so
// long texts go through in pieces. `cut` moves a piece's end forward past
// anything that must not be split.
constexpr std::size_t kPiece = 1 << 20;

template <typename Convert, typename Cut>
std::string inPieces(std::string_view text, Convert convert, Cut cut) {
    std::string out;
    while (!text.empty()) {
        std::size_t end = std::min(text.size(), kPiece);
        end = cut(text, end);
        out += convert(text.substr(0, end));
        text.remove_prefix(end);
    }
    return out;
}

}  // namespace

std::string percentEncode(std::string_view text) {
    // Each byte is encoded on its own, so any cut will do.
    return inPieces(
        text,
        [](std::string_view piece) {
            const CurlString escaped(curl_easy_escape(nullptr, piece.data(), static_cast<int>(piece.size())));
            return escaped ? std::string(escaped.get()) : std::string{};
        },
        [](std::string_view, std::size_t end) { return end; });
}

std::string percentDecode(std::string_view text) {
    // A form's '+' is a space; the %XY escapes, %2B included, are decoded after it.
    std::string input(text);
    std::replace(input.begin(), input.end(), '+', ' ');
    return inPieces(
        input,
        [](std::string_view piece) {
            int length = 0;
            const CurlString decoded(
                curl_easy_unescape(nullptr, piece.data(), static_cast<int>(piece.size()), &length));
            return decoded ? std::string(decoded.get(), static_cast<std::size_t>(length)) : std::string(piece);
        },
        // An escape is never split: no '%' stands in a piece's last two bytes.
        [](std::string_view all, std::size_t end) {
            while (end < all.size() && (all[end - 1] == '%' || (end >= 2 && all[end - 2] == '%'))) ++end;
            return end;
        });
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
    if (key.size() > INT_MAX) {
        return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(baseString.data()), baseString.size(), digest,
             &digestLength) == nullptr) {
        return {};
    }
    std::string encoded(4 * ((digestLength + 2) / 3) + 1, '\0');  // EVP_EncodeBlock ends it with a zero
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), digest,
                                        static_cast<int>(digestLength));
    encoded.resize(static_cast<std::size_t>(std::max(written, 0)));
    return encoded;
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
