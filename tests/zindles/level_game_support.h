// A headless game for stories of the kinds in real levels: the foundation, the
// level table with its registries and the level scenes on a harness; open a
// level with a chosen answer and pick one of its zindles from the toolbar.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/game_level.h"
#include "tests/support/whole_game.h"

namespace nz::zindles::testing {

class LevelGame : public support::WholeGame {
public:
    LevelGame();

    game::LevelRecord& record(int level) { return *game->levels().getLevel(std::to_string(level)); }
    // Opens "level" + n with `answer` as its hidden object; level 1's help is closed.
    game::GameLevel& open(int level, const std::string& answer);
    // Taps the toolbar button of `kind` once the toolbar has slid open.
    void pick(const std::string& kind);
};

// One kind at play for a person to look at: `kind` picked on `level` and
// played for `ms`. `row` stands for the level's zindles when given; else a row
// that does not name the kind gets it in its first slot.
struct KindShot {
    const char* kind;
    int level;
    double ms;
    std::vector<std::string> row = {};
};

// Writes each shot into "screens/kind_<kind>.png" of the working folder, each
// in a fresh game; `check` sees the level just before its picture.
void screenshotKinds(const std::vector<KindShot>& shots,
                     const std::function<void(LevelGame&, game::GameLevel&, const KindShot&)>& check = {});

// One candidate answer in play: its level opened with it and the kind just picked.
struct Candidate {
    LevelGame& game;
    game::GameLevel& level;
    int number;  // the level's
    const std::string& answer;
    double picked;  // the clock at the pick
    const char* kind;

    // Steps until the level has a hint line or `ms` have passed since the pick,
    // and expects the line.
    void expectLineWithin(double ms) const;
};

// Every candidate answer of every level whose row names `kind`, each in a
// fresh level: opened, the kind picked, handed to `play`, then left for a
// neighbouring level. Fails (fatally) when no level offers the kind.
void forEachCandidate(const char* kind, const std::function<void(const Candidate&)>& play);

}  // namespace nz::zindles::testing
