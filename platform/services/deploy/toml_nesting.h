// A quick pass over TOML text that measures how deep its tables, arrays and
// dotted keys nest, building nothing, so that a file deep enough to exhaust
// the stack is turned away before the TOML reader sees it.
#pragma once

#include <cstddef>
#include <string_view>

namespace nz::platform::services {

struct TomlNesting {
    int depth = 0;             // the deepest level counted; a top-level key is level 1
    std::size_t line = 0;      // where the count first passed the limit (from 1); 0 when it never did
    std::size_t column = 0;
};

// Counts the levels of `text` and stops at the first place deeper than
// `limit`. The count never falls short of the depth of the tree a TOML reader
// would build (a header part counts two levels, since it may name an array of
// tables); on text that is not TOML it may count more.
TomlNesting measureTomlNesting(std::string_view text, int limit);

}  // namespace nz::platform::services
