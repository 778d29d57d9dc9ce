// The player's progress and choices as the documents folder keeps them.
// LevelStates is the form of "levels.dat" and "achievement.dat": one small
// number per level joined by "," with no blanks, entry N for level N, so a
// damaged file keeps each entry at its own level and is written back whole,
// as numbers. Progress owns every saved file of the game: its name, its
// form, its default and how a damaged one reads. Nothing else reads, writes
// or deletes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::foundation {

class ValueStore;
struct Settings;

// Entries of "levels.dat".
inline constexpr int LEVEL_LOCKED = 0;
inline constexpr int LEVEL_UNLOCKED = -1;
inline constexpr int LEVEL_SOLVED = 1;
// Entries of "achievement.dat": whether a first win of the level was recorded.
inline constexpr int FIRST_WIN_NONE = 0;
inline constexpr int FIRST_WIN_RECORDED = 1;

class LevelStates {
public:
    // Which list: the level states, or the first wins.
    enum class Kind { Levels, Achievements };
    // The default list holds this many entries 0 (INTITIAL_LEVEL_STATES).
    static constexpr std::size_t kInitialEntries = 122;
    using Console = std::function<void(std::string_view)>;

    // An empty list of level states.
    LevelStates() = default;
    // The default list.
    static LevelStates initial(Kind kind);
    // Splits at every comma, entry N staying entry N. An entry that holds no
    // value of its kind (empty, not a number, another number) reads as 0 and
    // is noted as damaged; blanks around a number are forgiven.
    static LevelStates parse(Kind kind, std::string_view text);
    // Reads the file, or takes the default when it cannot be read. A damaged
    // file gets one console line saying what the game makes of it.
    static LevelStates load(Kind kind, const ValueStore& store, std::string_view fileName, const Console& console);

    // Every entry as its number, joined by ",".
    std::string text() const;

    std::size_t size() const { return entries_.size(); }
    const std::vector<int>& entries() const { return entries_; }
    // Whether the list holds entry `level` (from 1).
    bool holds(int level) const;
    // Entry `level` (from 1); 0 for one the list does not hold.
    int at(int level) const;
    // Sets entry `level` (from 1); a short list first grows with 0s to hold it.
    void set(int level, int value);

    // The entries (from 1) that were read as 0 because they held no value.
    const std::vector<std::size_t>& damaged() const { return damaged_; }
    // The console line about them; empty when there are none.
    std::string damageLine(std::string_view fileName) const;

private:
    explicit LevelStates(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Levels;
    std::vector<int> entries_;
    std::vector<std::size_t> damaged_;
};

class Progress {
public:
    using Console = std::function<void(std::string_view)>;

    // Carried penalties never exceed this, so an attempt can always be won.
    static constexpr std::int64_t kMaxCarriedPenalty = 3000;
    // What each loss adds to the next attempt.
    static constexpr std::int64_t kLossPenalty = 300;

    // Reads and writes through `store`; damaged lists are told to `console`.
    Progress(const ValueStore& store, const Settings& settings, Console console);

    // "levels.dat" and "achievement.dat"; the default list when missing.
    LevelStates levelStates() const;
    LevelStates achievements() const;
    // Reads the list, lets `change` work on it and saves it unless `change`
    // says false; another copy of the game on the same folder cannot save
    // in between. `change` must not use the saved files. The list as it
    // stands afterwards.
    using StatesChange = std::function<bool(LevelStates&)>;
    LevelStates updateLevelStates(const StatesChange& change) const;
    LevelStates updateAchievements(const StatesChange& change) const;

    // The per-level files, named "level" + levelName + "." + the base name.
    // The best time in whole seconds, 0 for none: anything but a whole
    // number of at least 1 is a damaged file and means none.
    double bestTime(std::string_view levelName) const;
    // Saves `seconds` unless the file holds a lower best time (another copy
    // may have won since this one read it); the best time kept.
    double saveBestTime(std::string_view levelName, double seconds) const;
    // The penalty carried into the next attempt, 0 to kMaxCarriedPenalty.
    std::int64_t timePenalty(std::string_view levelName) const;
    // A win clears the penalty; a loss adds kLossPenalty, up to the bound.
    void recordWin(std::string_view levelName) const;
    void recordLoss(std::string_view levelName) const;

    // "shape.dat": the answer last drawn in any level, empty for none, given
    // to `draw`, whose answer is saved in its place and returned.
    std::string drawShape(const std::function<std::string(const std::string& last)>& draw) const;

    // The switches, "1" (the default) or "0". Music and effects are read
    // strictly: on only while the file says "1".
    bool musicOn() const;
    bool effectsOn() const;
    // The tray's one sound switch: shown on unless "music.dat" says "0";
    // setting it sets both files.
    bool soundSwitchOn() const;
    void saveSound(bool on) const;
    // The share strip and the options screen's switches: off only for "0".
    bool switchOn(std::string_view fileName) const;
    void saveSwitch(std::string_view fileName, bool on) const;
    bool shareStripOn() const;
    // "help.dat": written when the first level's help is shown.
    void saveHelpShown() const;

    // Start-up's reset, in this order: deletes "levels.dat" and gives
    // `report` how it went ("file removed", or "file does not exist" and the
    // error); deletes the help flag, "bestscore.dat" and the player's choices
    // without a word; runs `forgetElsewhere` (the Twitter pair, which the
    // keyring holds); then deletes "achievement.dat" and the best time and
    // penalty of every level up to `levelCount`. "shape.dat" stays.
    void resetSavedFiles(int levelCount, const Console& report, const std::function<void()>& forgetElsewhere) const;

private:
    std::string levelFile(std::string_view levelName, std::string_view baseName) const;
    LevelStates updateStates(LevelStates::Kind kind, std::string_view fileName, const StatesChange& change) const;

    const ValueStore& store_;
    const Settings& settings_;
    Console console_;
};

}  // namespace nz::foundation
