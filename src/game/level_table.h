// The level table: the game's 50 levels, each a record naming its backdrop,
// its three candidate shapes and its three zindles. Loading it first loads the
// zindle registry (which loads the backdrops), then registers the rows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/registry.h"
#include "shapes/shape_ids.h"
#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::game {

// One level. Shared, changing state: the level shuffles `shapes` in place at
// every start and the answer sits in `correctShape` while it plays.
struct LevelRecord {
    std::string name;
    nz::zindles::BackgroundId background = nz::zindles::COLOR;
    double targetX = 160;              // points
    double targetY = 240;
    std::vector<shapes::ShapeId> shapes{shapes::SQUARE, shapes::CIRCLE, shapes::TRIANGLE};
    bool shapesRandomRotation = true;
    std::optional<shapes::ShapeId> correctShape;
    std::vector<nz::zindles::ZindleKindId> zindles{nz::zindles::CHAINS, nz::zindles::SMALL_BALLS, nz::zindles::BULLETS};  // toolbar order
    double startScore = 0;         // seconds
    bool showHints = true;
    double hintsScorePenalty = 60;  // seconds
};

class LevelTable {
public:
    using Console = std::function<void(std::string_view)>;

    // Loads the zindle registry (and through it the backdrops), then the 50 rows.
    explicit LevelTable(Console console);
    ~LevelTable();
    LevelTable(const LevelTable&) = delete;
    LevelTable& operator=(const LevelTable&) = delete;

    // Registers a level; a name already held or no properties prints one line.
    void createLevel(const std::string& name, std::optional<LevelRecord> properties);
    // The record of `name`, or nullptr. A running level changes its record
    // (the candidates' order, the answer), so the table hands it out changeable.
    LevelRecord* getLevel(std::string_view name) { return levels_.get(name); }
    const LevelRecord* getLevel(std::string_view name) const { return levels_.get(name); }
    int getLevelCount() const { return static_cast<int>(levels_.count()); }
    const std::vector<std::string>& names() const { return levels_.names(); }

    // The zindle registry the table loaded.
    // Made with the table, so always there.
    nz::zindles::ZindleRegistry& zindles() const { return *zindles_; }

private:
    void registerRows();

    std::unique_ptr<nz::zindles::ZindleRegistry> zindles_;
    foundation::Registry<LevelRecord> levels_;
};

}  // namespace nz::game
