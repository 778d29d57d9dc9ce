// Deployment configuration: the service keys, secrets, hosts and store links
// that ship beside the build in a TOML file, never in the source. Values are
// never printed; only key names appear on the console.
#pragma once

#include "platform/services/console_sink.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nz::platform::services {

class DeployConfig {
public:
    // The keys a reader of the file expects, by form. The file itself may
    // hold any key; `keeping` narrows it to these.
    struct Schema {
        std::vector<std::string_view> texts;
        std::vector<std::string_view> lists;
    };

    // What is read of a file at most, and how deep its keys, tables and
    // arrays may nest (see measureTomlNesting); past either the file is
    // refused whole.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxNesting = 32;

    DeployConfig() = default;  // no values: every service that needs one stays inert

    // Reads `file`. A missing, unreadable, oversized or malformed file gives an empty
    // configuration and one console line; a file other users may read gets a
    // warning line. Called once at start-up.
    static DeployConfig load(const std::filesystem::path& file, const ConsoleSink& console);

    // The same from text in memory; `source` names it on the console. Every
    // top-level key is read: a text or a whole number as text, an array of
    // them as a list; any other value gets one line and is left out.
    static DeployConfig parse(std::string_view toml, std::string_view source, const ConsoleSink& console);

    // A copy holding only the keys of `schema`, each in its form: a key the
    // schema does not know, or a value of the other form, gets one line
    // naming the key and is left out.
    DeployConfig keeping(const Schema& schema, const ConsoleSink& console) const;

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
    std::string source_ = "deployment configuration";  // names the file on the console
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::vector<std::string>, std::less<>> lists_;
};

}  // namespace nz::platform::services
