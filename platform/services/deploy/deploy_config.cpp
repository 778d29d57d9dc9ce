// Reads the deployment configuration with toml++. Console lines name files,
// keys and positions only: a value, even a malformed one, is never echoed.
#include "platform/services/deploy_config.h"

#include "platform/services/deploy/toml_nesting.h"
#include "platform/storage/storage.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace nz::platform::services {
namespace {

// Text of a scalar node: strings as they stand, whole numbers in decimal
// (an identifier written without quotes still reads as its digits).
std::optional<std::string> scalarText(const toml::node& node) {
    if (const auto* s = node.as_string()) {
        return s->get();
    }
    if (const auto* i = node.as_integer()) {
        return std::to_string(i->get());
    }
    // Other kinds, such as booleans, floats, dates, arrays and tables, have no text form here; the
    // caller decides what that means.
    return std::nullopt;
}

// The first `most` of `items`, ", " between them.
std::string joined(const std::vector<std::string>& items, std::size_t most) {
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < most; ++i) {
        if (i > 0) out += ", ";
        out += items[i];
    }
    return out;
}

// One line for every key that shares a fault, however many there are: the
// key itself when it is alone, else their count and the first few.
void sayKeys(const ConsoleSink& console, std::string_view source, const std::vector<std::string>& keys,
             std::string_view single, std::string_view many) {
    if (keys.empty()) {
        return;
    }
    std::string line = std::string(source) + ": ";
    if (keys.size() == 1) {
        std::string text(single);
        // `single` must contain a '%', which marks the place of the key.
        text.replace(text.find('%'), 1, keys.front());
        say(console, line + text);
        return;
    }
    constexpr std::size_t kNamed = 5;
    line += std::to_string(keys.size()) + " " + std::string(many) + ": " + joined(keys, kNamed);
    // Seven keys give the first five names and then " and 2 more".
    if (keys.size() > kNamed) {
        line += " and " + std::to_string(keys.size() - kNamed) + " more";
    }
    say(console, line);
}

// Stores each top-level key as a text or a list. Keys of another form, such as a sub-table, are
// skipped and gathered, so the rest of the file still counts and the console gets one line for
// them all.
void readTable(const toml::table& table, std::string_view source, const ConsoleSink& console,
               DeployConfig& out) {
    std::vector<std::string> wrongForm;
    for (const auto& [rawKey, node] : table) {
        const std::string key(rawKey.str());
        if (auto value = scalarText(node)) {
            out.set(key, std::move(*value));
            continue;
        }
        const auto* array = node.as_array();
        std::vector<std::string> values;
        // One bad element drops the whole list: ["a", 5] is kept as "a" and "5", but ["a", true]
        // is ignored. An empty array is well formed and stored as an empty list.
        bool wellFormed = array != nullptr;
        if (array != nullptr) {
            for (const auto& element : *array) {
                auto value = scalarText(element);
                if (!value) {
                    wellFormed = false;
                    break;
                }
                values.push_back(std::move(*value));
            }
        }
        if (!wellFormed) {
            wrongForm.push_back(key);
            continue;
        }
        out.setList(key, std::move(values));
    }
    sayKeys(console, source, wrongForm, "% should be a text or a list of texts; ignored",
            "keys should be texts or lists of texts; ignored");
}

std::string position(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool listed(const std::vector<std::string_view>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// Gives either the keys that could be read or, when the text is refused, an empty configuration.
// The size and nesting checks must come before toml::parse(), since they bound what it is given.
DeployConfig DeployConfig::parse(std::string_view toml, std::string_view source, const ConsoleSink& console) {
    DeployConfig config;
    config.source_ = std::string(source);
    // `why` follows "not valid" directly, so each caller starts it with its own comma or space, as
    // in ", larger than" or " TOML at". The result is a new object without even the source name.
    const auto refuse = [&](const std::string& why) {
        say(console, std::string(source) + ": not valid" + why + "; outside services stay off");
        return DeployConfig{};
    };
    // A deployment file is a few hundred bytes of flat keys; past these
    // bounds the TOML reader's recursion could run out of stack.
    if (toml.size() > kMaxBytes) {
        return refuse(", larger than " + std::to_string(kMaxBytes / 1024) + " KiB");
    }
    // A line of 0 means the nesting stayed within the bound; otherwise the position goes into the
    // message.
    if (const auto nesting = measureTomlNesting(toml, kMaxNesting); nesting.line != 0) {
        return refuse(", nested more than " + std::to_string(kMaxNesting) + " levels deep at " +
                      position(nesting.line, nesting.column));
    }
#if TOML_EXCEPTIONS
    // toml++ throws on bad input or returns a result to test, depending on how it is built. Both
    // branches must refuse with the same words and report only the position.
    try {
        const toml::table table = toml::parse(toml, source);
        readTable(table, source, console, config);
    } catch (const toml::parse_error& error) {
        // The description may quote the offending text, which could be a
        // secret, so only the position is reported.
        const auto& begin = error.source().begin;
        return refuse(" TOML at " + position(begin.line, begin.column));
    }
#else
    const toml::parse_result result = toml::parse(toml, source);
    if (!result) {
        const auto& begin = result.error().source().begin;
        return refuse(" TOML at " + position(begin.line, begin.column));
    }
    readTable(result.table(), source, console, config);
#endif
    return config;
}

DeployConfig DeployConfig::load(const std::filesystem::path& file, const ConsoleSink& console) {
    const std::string name = file.string();
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as not found, where the other
    // form would throw.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        say(console, "deployment configuration " + (name.empty() ? std::string("path") : name) +
                         " not found; outside services stay off");
        return DeployConfig{};
    }
    // One byte past the bound is enough to know the file is too large.
    std::ifstream in(file, std::ios::binary);
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Reading a file shorter than the buffer sets both the fail and the end-of-file flags, so that
    // pair is the normal case. A fail without end of file is a real read error.
    if (in.bad() || (in.fail() && !in.eof())) {
        say(console, "deployment configuration " + name + " cannot be read; outside services stay off");
        return DeployConfig{};
    }
    // Cuts the zero padding off a short file. A file past the bound keeps kMaxBytes + 1 bytes
    // here, which is what makes parse() refuse it.
    text.resize(static_cast<std::size_t>(in.gcount()));
    using std::filesystem::perms;
    const perms mode = std::filesystem::status(file, ec).permissions();
    // Only a notice: the file is still used. Mode 640 or 644 brings the line, 600 does not. When
    // the mode cannot be read, nothing is said.
    if (!ec && (mode & (perms::group_read | perms::others_read)) != perms::none) {
        say(console, "deployment configuration " + name + " is readable by other users; chmod 600 it");
    }
    return parse(text, name, console);
}

// Copies out just the keys the schema names, each in the form it asks for, and leaves this object
// unchanged. A known key in the wrong form gets a line of its own; unknown keys share one.
DeployConfig DeployConfig::keeping(const Schema& schema, const ConsoleSink& console) const {
    DeployConfig kept;
    kept.source_ = source_;
    std::vector<std::string> unknown;
    for (const auto& [key, value] : texts_) {
        if (listed(schema.texts, key)) {
            kept.texts_.emplace(key, value);
        } else if (listed(schema.lists, key)) {
            say(console, source_ + ": " + key + " should be a list of texts; ignored");
        } else {
            unknown.push_back(key);
        }
    }
    for (const auto& [key, values] : lists_) {
        if (listed(schema.lists, key)) {
            kept.lists_.emplace(key, values);
        } else if (listed(schema.texts, key)) {
            say(console, source_ + ": " + key + " should be a text; ignored");
        } else {
            unknown.push_back(key);
        }
    }
    // The names come from two maps, one after the other, so they are sorted together for a steady
    // order in the message.
    std::sort(unknown.begin(), unknown.end());
    sayKeys(console, source_, unknown, "unknown key % ignored", "unknown keys ignored");
    return kept;
}

std::filesystem::path DeployConfig::defaultPathFrom(std::string_view xdgConfigHome, std::string_view home) {
    const auto base = storage::Storage::xdgBaseDir(xdgConfigHome, home, ".config");
    // An empty base stays an empty path and does not become a relative
    // "nimbet-zindles/deploy.toml"; load() then reports it as not found.
    return base.empty() ? std::filesystem::path{} : base / "nimbet-zindles" / "deploy.toml";
}

std::filesystem::path DeployConfig::defaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // getenv gives null for an unset variable, and a string_view must not be made from null.
    return defaultPathFrom(xdg != nullptr ? xdg : "", storage::Storage::homeDir().string());
}

// An absent key and an empty text look the same to the caller, as do an absent and an empty list
// in list().
std::string DeployConfig::text(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? std::string{} : it->second;
}

std::vector<std::string> DeployConfig::list(std::string_view key) const {
    const auto it = lists_.find(key);
    return it == lists_.end() ? std::vector<std::string>{} : it->second;
}

// Present but empty counts as not set: a text "" or a list ["", ""] gives false, while ["", "x"]
// gives true. If a key is held in both maps, its text alone decides.
bool DeployConfig::has(std::string_view key) const {
    if (const auto it = texts_.find(key); it != texts_.end()) {
        return !it->second.empty();
    }
    if (const auto it = lists_.find(key); it != lists_.end()) {
        return std::any_of(it->second.begin(), it->second.end(), [](const auto& v) { return !v.empty(); });
    }
    return false;
}

// Keeps the order in which the keys were asked for, so the line from require() follows it too.
std::vector<std::string> DeployConfig::missing(std::initializer_list<std::string_view> keys) const {
    std::vector<std::string> out;
    for (const auto key : keys) {
        if (!has(key)) {
            out.emplace_back(key);
        }
    }
    return out;
}

// Tells whether a service has all the keys it needs. The console line names every absent key at
// once, with no cut after the first few as in sayKeys().
bool DeployConfig::require(std::string_view service, std::initializer_list<std::string_view> keys,
                           const ConsoleSink& console) const {
    const auto absent = missing(keys);
    if (absent.empty()) {
        return true;
    }
    say(console, std::string(service) + ": off, the deployment configuration lacks " + joined(absent, absent.size()));
    return false;
}

// A second call for the same key replaces its value. Texts and lists are held apart, so this does
// not remove a list of the same name.
void DeployConfig::set(std::string_view key, std::string value) {
    texts_.insert_or_assign(std::string(key), std::move(value));
}

void DeployConfig::setList(std::string_view key, std::vector<std::string> values) {
    lists_.insert_or_assign(std::string(key), std::move(values));
}

}  // namespace nz::platform::services
