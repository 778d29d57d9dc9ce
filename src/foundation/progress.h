// The player's progress lists, "levels.dat" and "achievement.dat": one small
// number per level joined by "," with no blanks, entry N for level N. Every
// reader and writer of these files goes through here, so a damaged file keeps
// each entry at its own level and is written back whole, as numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nz::foundation {

class ValueStore;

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
    void save(const ValueStore& store, std::string_view fileName) const;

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

}  // namespace nz::foundation
