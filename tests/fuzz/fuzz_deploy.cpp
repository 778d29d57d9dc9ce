// The deployment file: any text gives a configuration (empty when it is not
// TOML) and console lines, never a crash or an escaping exception. Where the
// nesting pass lets a text through, the tree the TOML reader builds from it
// is never deeper than the pass counted.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <toml++/toml.h>

#include "platform/services/deploy/toml_nesting.h"
#include "platform/services/deploy_config.h"

namespace {

// Levels below the root, a top-level key being 1, walked without recursion.
int treeDepth(const toml::table& root) {
    int deepest = 0;
    std::vector<std::pair<const toml::node*, int>> todo;
    for (const auto& [key, node] : root) todo.emplace_back(&node, 1);
    while (!todo.empty()) {
        const auto [node, depth] = todo.back();
        todo.pop_back();
        deepest = std::max(deepest, depth);
        if (const auto* table = node->as_table()) {
            for (const auto& [key, child] : *table) todo.emplace_back(&child, depth + 1);
        } else if (const auto* array = node->as_array()) {
            for (const auto& child : *array) todo.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

void checkNestingCount(std::string_view text) {
    using nz::platform::services::DeployConfig;
    if (text.size() > DeployConfig::kMaxBytes) return;
    const auto nesting = nz::platform::services::measureTomlNesting(text, DeployConfig::kMaxNesting);
    if (nesting.line != 0) return;
#if TOML_EXCEPTIONS
    try {
        const toml::table table = toml::parse(text);
        if (treeDepth(table) > nesting.depth) __builtin_trap();
    } catch (const toml::parse_error&) {
    }
#else
    const toml::parse_result result = toml::parse(text);
    if (result && treeDepth(result.table()) > nesting.depth) __builtin_trap();
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using nz::platform::services::DeployConfig;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto config = DeployConfig::parse(text, "fuzz", [](std::string_view) {});
    for (const char* key : {"FLURRY_APP_KEY", "OPENFEINT_LEADERBOARDS", "TWITTER_API_HOST", "GAME_URL"}) {
        (void)config.text(key);
        (void)config.list(key);
        (void)config.has(key);
    }
    checkNestingCount(text);
    return 0;
}
