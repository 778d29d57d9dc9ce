// The progress lists' one reading and writing: split in place, damaged
// entries read as 0 and reported once, written back as plain numbers.
#include "foundation/progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "foundation/settings.h"
#include "foundation/store.h"
#include "foundation/strings.h"

namespace nz::foundation {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text. Text of
// blanks alone gives an empty view, which parse counts as a damaged entry.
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

// Times are whole seconds and none beats the first: anything else (nan,
// inf, negative, 0.5, 4e-320) is a damaged file and means no best time.
double bestTimeOf(std::string_view best) {
    // The whole text must be used up: "75" gives 75, while "75s" stops before the s and gives 0.
    // The finite test comes before the floor test because infinity equals its own floor.
    double value = 0;
    const auto [end, ec] = std::from_chars(best.data(), best.data() + best.size(), value);
    const bool valid = ec == std::errc() && end == best.data() + best.size() && std::isfinite(value) &&
                       value >= 1 && value == std::floor(value);
    return valid ? value : 0;
}

// Text that is no whole number counts as 0, a negative one is raised to 0 and a large one is cut
// to kMaxCarriedPenalty, so callers get a value within that range whatever the file holds.
std::int64_t penaltyOf(std::string_view stored) {
    return std::clamp<std::int64_t>(wholeNumber(stored).value_or(0), 0, Progress::kMaxCarriedPenalty);
}

// A file's text as its list, or the default when there was none to read; a
// damaged one gets one console line saying what the game makes of it.
LevelStates statesOf(LevelStates::Kind kind, const std::optional<std::string>& text, std::string_view fileName,
                     const LevelStates::Console& console) {
    // A missing file is normal and prints nothing. An empty file is not missing: it goes through
    // parse and comes back as one damaged entry.
    if (!text) return LevelStates::initial(kind);
    LevelStates states = LevelStates::parse(kind, *text);
    if (const std::string line = states.damageLine(fileName); !line.empty() && console) console(line);
    return states;
}

}  // namespace

LevelStates LevelStates::initial(Kind kind) {
    LevelStates states(kind);
    states.entries_.assign(kInitialEntries, 0);
    return states;
}

// A bad entry keeps its place as 0, so the entries after it still belong to their own levels. For
// "5x," the first entry stops at the x and the second, after the comma, is empty: the list becomes
// 0, 0 and damaged_ holds 1 and 2.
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
        // The size is taken after the push, so the recorded position counts from 1, like the level
        // numbers.
        if (!good) states.damaged_.push_back(states.entries_.size());
        // The test for the last entry comes after the push, so even empty text yields one entry.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return states;
}

LevelStates LevelStates::load(Kind kind, const ValueStore& store, std::string_view fileName,
                              const Console& console) {
    return statesOf(kind, store.loadValue(fileName), fileName, console);
}

std::string LevelStates::text() const {
    std::string out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(entries_[i]);
    }
    return out;
}

bool LevelStates::holds(int level) const { return level >= 1 && static_cast<std::size_t>(level) <= entries_.size(); }

// Levels count from 1 and entries_ from 0. A level outside the list reads as 0, the same as a
// damaged entry.
int LevelStates::at(int level) const { return holds(level) ? entries_[static_cast<std::size_t>(level) - 1] : 0; }

// Setting level 5 in a list of two grows it to five, with levels 3 and 4 at 0. The value is not
// checked here; one that allowed() refuses would be read back as damage.
void LevelStates::set(int level, int value) {
    if (level < 1) return;
    if (!holds(level)) entries_.resize(static_cast<std::size_t>(level), 0);
    entries_[static_cast<std::size_t>(level) - 1] = value;
}

// Empty when nothing was damaged, which statesOf takes as nothing to print. With only entry 3 bad
// in a level list, the line runs "entry 3 is not a level state; it counts as locked" and so on;
// with more, it gives their number and the first position.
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

// [Progress]
Progress::Progress(const ValueStore& store, const Settings& settings, Console console)
    : store_(store), settings_(settings), console_(std::move(console)) {}

LevelStates Progress::levelStates() const {
    return LevelStates::load(LevelStates::Kind::Levels, store_, settings_.LEVELS_FILENAME, console_);
}

LevelStates Progress::achievements() const {
    return LevelStates::load(LevelStates::Kind::Achievements, store_, settings_.ACHIEVEMENT_FILENAME, console_);
}

// Reading, changing and writing happen inside one updateValue call, so the change works on the
// text being replaced and not on an earlier load. When change answers false no new text is handed
// back, and zeros put in for damaged entries are not written either. The returned states include
// whatever change did to them, whichever way it answered.
LevelStates Progress::updateStates(LevelStates::Kind kind, std::string_view fileName,
                                   const StatesChange& change) const {
    LevelStates states;
    store_.updateValue(fileName, [&](std::optional<std::string> text) -> std::optional<std::string> {
        states = statesOf(kind, text, fileName, console_);
        if (!change(states)) return std::nullopt;
        return states.text();
    });
    return states;
}

LevelStates Progress::updateLevelStates(const StatesChange& change) const {
    return updateStates(LevelStates::Kind::Levels, settings_.LEVELS_FILENAME, change);
}

LevelStates Progress::updateAchievements(const StatesChange& change) const {
    return updateStates(LevelStates::Kind::Achievements, settings_.ACHIEVEMENT_FILENAME, change);
}

// Level "3" with base name "x" gives "level3.x". resetSavedFiles builds the same names from level
// numbers, so level names must be plain decimal numbers for their files to be found there.
std::string Progress::levelFile(std::string_view levelName, std::string_view baseName) const {
    return "level" + std::string(levelName) + "." + std::string(baseName);
}

double Progress::bestTime(std::string_view levelName) const {
    return bestTimeOf(store_.loadValue(levelFile(levelName, settings_.BEST_SCORE_FILENAME), "0"));
}

double Progress::saveBestTime(std::string_view levelName, double seconds) const {
    double kept = seconds;
    store_.updateValue(levelFile(levelName, settings_.BEST_SCORE_FILENAME),
                       [&](std::optional<std::string> stored) -> std::optional<std::string> {
                           const double best = bestTimeOf(stored.value_or("0"));
                           // A stored 0 means no best time, so the first time is written. With 90
                           // stored, 75 replaces it, while 90 or more leaves it and returns 90.
                           // The negated comparison also keeps a nan from replacing a best time.
                           if (best != 0 && !(seconds < best)) {
                               kept = best;
                               return std::nullopt;
                           }
                           return numberText(seconds);
                       });
    return kept;
}

std::int64_t Progress::timePenalty(std::string_view levelName) const {
    return penaltyOf(store_.loadValue(levelFile(levelName, settings_.TIME_PENALTY_FILENAME), "0"));
}

void Progress::recordWin(std::string_view levelName) const {
    store_.saveValue(levelFile(levelName, settings_.TIME_PENALTY_FILENAME), "0");
}

void Progress::recordLoss(std::string_view levelName) const {
    // The stored penalty is brought into range before the addition and the sum is capped again, so
    // repeated losses stop at kMaxCarriedPenalty. recordWin puts it back to 0.
    store_.updateValue(levelFile(levelName, settings_.TIME_PENALTY_FILENAME), [](std::optional<std::string> stored) {
        return std::optional<std::string>(
            std::to_string(std::min(penaltyOf(stored.value_or("0")) + kLossPenalty, kMaxCarriedPenalty)));
    });
}

// The draw callback gets the last shape, or "" when none is stored, and its answer is saved even
// if it is the same shape again.
std::string Progress::drawShape(const std::function<std::string(const std::string& last)>& draw) const {
    std::string drawn;
    store_.updateValue(settings_.SHAPE_FILENAME, [&](std::optional<std::string> last) {
        drawn = draw(last.value_or(""));
        return std::optional<std::string>(drawn);
    });
    return drawn;
}

bool Progress::musicOn() const { return store_.loadValue(settings_.MUSIC_FILENAME, "1") == "1"; }

bool Progress::effectsOn() const { return store_.loadValue(settings_.SFX_FILENAME, "1") == "1"; }

// Reads the music file alone to stand for both sounds, which works because saveSound writes the
// same value to both files.
bool Progress::soundSwitchOn() const { return switchOn(settings_.MUSIC_FILENAME); }

void Progress::saveSound(bool on) const {
    store_.saveValue(settings_.MUSIC_FILENAME, on ? "1" : "0");
    store_.saveValue(settings_.SFX_FILENAME, on ? "1" : "0");
}

// Here only "0" means off, while musicOn, effectsOn and shareStripOn need exactly "1" for on. A
// missing file is on in both.
bool Progress::switchOn(std::string_view fileName) const { return store_.loadValue(fileName, "1") != "0"; }

void Progress::saveSwitch(std::string_view fileName, bool on) const { store_.saveValue(fileName, on ? "1" : "0"); }

bool Progress::shareStripOn() const { return store_.loadValue(settings_.SHARE_FILENAME, "1") == "1"; }

void Progress::saveHelpShown() const { store_.saveValue(settings_.HELP_FILENAME, settings_.HELP_DONE); }

// The report callback is called without a test and must not be empty; forgetElsewhere may be.
// Levels are counted from 1 to levelCount, so files of higher levels stay.
void Progress::resetSavedFiles(int levelCount, const Console& report,
                               const std::function<void()>& forgetElsewhere) const {
    report(store_.removeFile(settings_.LEVELS_FILENAME));
    for (const auto* name : {&settings_.HELP_FILENAME, &settings_.BEST_SCORE_FILENAME, &settings_.TIPS_FILENAME,
                             &settings_.MUSIC_FILENAME, &settings_.SFX_FILENAME, &settings_.SHARE_FILENAME}) {
        store_.removeQuietly(*name);
    }
    if (forgetElsewhere) forgetElsewhere();
    store_.removeQuietly(settings_.ACHIEVEMENT_FILENAME);
    for (int n = 1; n <= levelCount; ++n) {
        const std::string level = std::to_string(n);
        store_.removeQuietly(levelFile(level, settings_.BEST_SCORE_FILENAME));
        store_.removeQuietly(levelFile(level, settings_.TIME_PENALTY_FILENAME));
    }
}

}  // namespace nz::foundation
