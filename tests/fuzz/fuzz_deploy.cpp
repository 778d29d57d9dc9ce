// The deployment file: any text gives a configuration (empty when it is not
// TOML) and console lines, never a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/services/deploy_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nz::platform::services::DeployConfig;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = DeployConfig::parse(text, "fuzz", [](std::string_view) {});
    for (const char* key : {"FLURRY_APP_KEY", "OPENFEINT_LEADERBOARDS", "TWITTER_API_HOST", "GAME_URL"}) {
        (void)config.text(key);
        (void)config.list(key);
        (void)config.has(key);
    }
    return 0;
}
