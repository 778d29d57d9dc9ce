// Deployment configuration: the service keys, secrets, hosts and store links
// that ship beside the build in a TOML file, never in the source. Values are
// never printed; only key names appear on the console.
#pragma once

#include "platform/services/console_sink.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nz::platform::services {

class DeployConfig {
public:
    // Every key the file may hold. All are text except the one list below.
    static constexpr std::array<std::string_view, 25> kKeys = {
        "FLURRY_APP_KEY",
        "OPENFEINT_APP_KEY",
        "OPENFEINT_APP_SECRET",
        "OPENFEINT_APP_ID",
        "OPENFEINT_LEADERBOARDS",
        "OPENFEINT_ACHIEVEMENT_1",
        "OPENFEINT_ACHIEVEMENT_2",
        "OPENFEINT_ACHIEVEMENT_3",
        "OPENFEINT_ACHIEVEMENT_4",
        "OPENFEINT_ACHIEVEMENT_5",
        "OPENFEINT_ACHIEVEMENT_6",
        "OPENFEINT_ACHIEVEMENT_7",
        "OPENFEINT_ACHIEVEMENT_8",
        "OPENFEINT_ACHIEVEMENT_9",
        "OPENFEINT_ACHIEVEMENT_10",
        "FACEBOOK_APP_ID",
        "TWITTER_CONSUMER_KEY",
        "TWITTER_CONSUMER_SECRET",
        "TWITTER_API_HOST",
        "ITUNES_REVIEW_URL",
        "ITUNES_URL",
        "ANDROID_MARKET_REVIEW_URL",
        "ANDROID_MARKET_URL",
        "GAME_URL",
        "GAME_IMAGE_URL",
    };
    // The one key that holds a list of texts (board per level, 1 to 50).
    static constexpr std::string_view kListKey = "OPENFEINT_LEADERBOARDS";

    DeployConfig() = default;  // no values: every service that needs one stays inert

    // Reads `file`. A missing, unreadable or malformed file gives an empty
    // configuration and one console line; a file other users may read gets a
    // warning line. Called once at start-up.
    static DeployConfig load(const std::filesystem::path& file, const ConsoleSink& console);

    // The same from text in memory; `source` names it on the console.
    static DeployConfig parse(std::string_view toml, std::string_view source, const ConsoleSink& console);

    // $XDG_CONFIG_HOME/nimbet-zindles/deploy.toml, or ~/.config/... when that
    // variable is unset, empty or relative; empty when neither is usable.
    static std::filesystem::path defaultPath();
    static std::filesystem::path defaultPathFrom(std::string_view xdgConfigHome, std::string_view home);

    // The text under `key`; empty when missing or empty.
    std::string text(std::string_view key) const;
    // The list under `key`; empty when missing.
    std::vector<std::string> list(std::string_view key) const;
    // True when `key` holds a non-empty text or list.
    bool has(std::string_view key) const;

    // The keys of `keys` that hold nothing, in the order given.
    std::vector<std::string> missing(std::initializer_list<std::string_view> keys) const;

    // True when every key of `keys` holds a value. Otherwise prints one line,
    // "<service>: off, the deployment configuration lacks K1, K2", and returns false.
    bool require(std::string_view service, std::initializer_list<std::string_view> keys,
                 const ConsoleSink& console) const;

    // Sets a value in memory (tests, command-line overrides).
    void set(std::string_view key, std::string value);
    void setList(std::string_view key, std::vector<std::string> values);

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

}  // namespace nz::platform::services
