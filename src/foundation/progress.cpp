// The progress lists' one reading and writing: split in place, damaged
// entries read as 0 and reported once, written back as plain numbers.
#include "foundation/progress.h"

#include <charconv>

#include "foundation/store.h"

namespace nz::foundation {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool allowed(LevelStates::Kind kind, int value) {
    if (kind == LevelStates::Kind::Achievements) return value == FIRST_WIN_NONE || value == FIRST_WIN_RECORDED;
    return value == LEVEL_LOCKED || value == LEVEL_UNLOCKED || value == LEVEL_SOLVED;
}

}  // namespace

LevelStates LevelStates::initial(Kind kind) {
    LevelStates states(kind);
    states.entries_.assign(kInitialEntries, 0);
    return states;
}

LevelStates LevelStates::parse(Kind kind, std::string_view text) {
    LevelStates states(kind);
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view entry =
            trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        int value = 0;
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        const bool good = !entry.empty() && ec == std::errc() && end == entry.data() + entry.size() &&
                          allowed(kind, value);
        states.entries_.push_back(good ? value : 0);
        if (!good) states.damaged_.push_back(states.entries_.size());
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return states;
}

LevelStates LevelStates::load(Kind kind, const ValueStore& store, std::string_view fileName,
                              const Console& console) {
    const auto text = store.loadValue(fileName);
    if (!text) return initial(kind);
    LevelStates states = parse(kind, *text);
    if (const std::string line = states.damageLine(fileName); !line.empty() && console) console(line);
    return states;
}

std::string LevelStates::text() const {
    std::string out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(entries_[i]);
    }
    return out;
}

void LevelStates::save(const ValueStore& store, std::string_view fileName) const { store.saveValue(fileName, text()); }

bool LevelStates::holds(int level) const { return level >= 1 && static_cast<std::size_t>(level) <= entries_.size(); }

int LevelStates::at(int level) const { return holds(level) ? entries_[static_cast<std::size_t>(level) - 1] : 0; }

void LevelStates::set(int level, int value) {
    if (level < 1) return;
    if (!holds(level)) entries_.resize(static_cast<std::size_t>(level), 0);
    entries_[static_cast<std::size_t>(level) - 1] = value;
}

std::string LevelStates::damageLine(std::string_view fileName) const {
    if (damaged_.empty()) return {};
    const bool levels = kind_ == Kind::Levels;
    const bool one = damaged_.size() == 1;
    std::string line(fileName);
    line += ": ";
    if (one) {
        line += "entry " + std::to_string(damaged_.front()) + " is not ";
        line += levels ? "a level state" : "0 or 1";
        line += "; it counts as ";
    } else {
        line += std::to_string(damaged_.size()) + " entries, the first entry " + std::to_string(damaged_.front()) +
                ", are not ";
        line += levels ? "level states" : "0 or 1";
        line += "; they count as ";
    }
    line += levels ? "locked (level 1 is always open)" : "no first win recorded";
    line += one ? " and is written back as 0" : " and are written back as 0";
    return line;
}

}  // namespace nz::foundation
