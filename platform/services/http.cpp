// Splitting an address into the parts the trace and the OAuth signature use.
#include "platform/services/http.h"

#include <algorithm>
#include <cctype>

namespace nz::platform::services {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

UrlParts splitUrl(std::string_view url) {
    UrlParts parts;
    std::string_view rest = url;
    if (const auto colon = rest.find("://"); colon != std::string_view::npos) {
        parts.scheme = lower(rest.substr(0, colon));
        rest.remove_prefix(colon + 3);
    }
    const auto authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);  // a user part is never reported
    }
    parts.host = lower(authority);
    rest.remove_prefix(authorityEnd);
    const auto pathEnd = std::min(rest.find_first_of("?#"), rest.size());
    parts.path = std::string(rest.substr(0, pathEnd));
    if (parts.path.empty()) {
        parts.path.push_back('/');
    }
    return parts;
}

}  // namespace nz::platform::services
