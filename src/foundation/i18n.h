// Text lookup: every text the game shows or sends comes from one text table,
// chosen by language when the lookup is made. A key the table lacks reads as
// the key itself.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace nz::foundation {

struct TextEntry {
    std::string_view key;
    std::string_view text;
};

// The table of a language ("en_us"); empty when there is none.
std::span<const TextEntry> textTable(std::string_view language);

class I18n {
public:
    using Console = std::function<void(std::string_view)>;

    // Takes the table named by `language`; an unknown language prints one
    // line and takes "en_us".
    explicit I18n(std::string_view language, const Console& console = {});

    // The text of `key`, or `key` itself when the table has none. Silent.
    std::string lookup(std::string_view key) const;

private:
    std::map<std::string_view, std::string_view, std::less<>> table_;
};

}  // namespace nz::foundation
