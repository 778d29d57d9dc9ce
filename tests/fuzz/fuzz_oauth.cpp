// What the OAuth peer sends back: the token answer's form body and the
// address the authorisation returns to. Any bytes decode without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/oauth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace oauth = nz::platform::services;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto token = oauth::parseTokenResponse(text); token && (token->token.empty() || token->secret.empty()))
        __builtin_trap();  // a token answer holds both parts or is no answer
    (void)oauth::parseQuery(text);
    (void)oauth::queryValue(text, "oauth_verifier");
    (void)oauth::queryValue(text, "oauth_token");
    (void)oauth::baseStringUri(text);
    return 0;
}
