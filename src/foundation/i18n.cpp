// Chooses the text table by language and answers lookups from it.
#include "foundation/i18n.h"

#include <string>

namespace nz::foundation {

std::span<const TextEntry> languageEnUs();

// The match is exact, so "en_US" finds no table and I18n falls back with a console line.
std::span<const TextEntry> textTable(std::string_view language) {
    if (language == "en_us") {
        return languageEnUs();
    }
    return {};
}

I18n::I18n(std::string_view language, const Console& console) {
    auto table = textTable(language);
    if (table.empty()) {
        if (console) {
            console("No text table for language " + std::string(language) + "; using en_us");
        }
        table = languageEnUs();
    }
    for (const auto& entry : table) {
        // The map holds views, not copies, so the table's characters must outlive it. For a key
        // listed twice emplace keeps the first text.
        table_.emplace(entry.key, entry.text);
    }
}

std::string I18n::lookup(std::string_view key) const {
    const auto it = table_.find(key);
    return std::string(it == table_.end() ? key : it->second);
}

}  // namespace nz::foundation
