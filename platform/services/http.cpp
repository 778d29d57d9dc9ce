// Splitting an address into the parts the trace, the OAuth signature and the
// credits use, with curl's URL parser.
#include "platform/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace nz::platform::services {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a parsed address; empty when the address has none.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

UrlParts splitUrl(std::string_view url) {
    UrlParts parts;
    const std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
    const std::string text(url);
    // A bare "host/path" is taken as written; a user part is never reported.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(),
                                CURLU_NON_SUPPORT_SCHEME | CURLU_GUESS_SCHEME) != CURLUE_OK) {
        parts.path.assign(1, '/');  // not = "/": GCC 12 at -O3 sees a false overlap in that copy
        return parts;
    }
    if (text.find("://") != std::string::npos) parts.scheme = lower(part(handle.get(), CURLUPART_SCHEME));
    parts.hostName = lower(part(handle.get(), CURLUPART_HOST));
    const std::string port = part(handle.get(), CURLUPART_PORT);
    parts.host = port.empty() ? parts.hostName : parts.hostName + ":" + port;
    parts.path = part(handle.get(), CURLUPART_PATH);
    if (parts.path.empty()) parts.path.assign(1, '/');
    return parts;
}

}  // namespace nz::platform::services
