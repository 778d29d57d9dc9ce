// The hint lines of a level: where an instrument strikes the hidden object, a
// short line on the nearest edge of its outline, at most one new line per
// rest position of the object and no more than the level's cap, redrawn as
// the object turns. A part of the game layer; it reads the hidden object's
// place and draws in the player layer.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/geometry.h"

namespace nz::platform::display {
class Line;
}

namespace nz::game {

class GameLevel;

// A hint line on screen: the edge number it marks and the end points it was
// drawn at (content points).
struct HintLine {
    std::shared_ptr<platform::display::Line> line;
    int index = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One edge of the outline as one strike sees it.
struct HintSide {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int index = 0;
    double distance = 0;
};

class HintLines {
public:
    using Loop = std::vector<platform::display::Point>;

    explicit HintLines(GameLevel& level) : level_(level) {}
    HintLines(const HintLines&) = delete;
    HintLines& operator=(const HintLines&) = delete;

    // The outline the lines mark, in points from the picture's centre: its
    // outline, or each part's polygon when it has none. Edge k of a loop runs
    // from point k - 1 to point k; edge 1 closes the loop.
    void setOutline(std::vector<Loop> loops) { loops_ = std::move(loops); }

    // Whether strikes draw lines: the player's hint switch.
    bool showing() const { return showing_; }
    void setShowing(bool on) { showing_ = on; }

    // A strike at `point` (content points), once the hooks have let it by.
    void strike(platform::display::Point point);
    // The object has come to rest again: every line redrawn where its edge now
    // lies, and the next strike may add a line.
    void adjust();
    // Every line off the screen.
    void remove();

    // The lines on screen, oldest first.
    const std::vector<HintLine>& lines() const { return lines_; }

private:
    std::vector<HintSide> edgesOnScreen() const;
    std::optional<HintSide> edgeOnScreen(int index) const;
    std::shared_ptr<platform::display::Line> draw(const HintSide& edge);

    static constexpr double kLineWidth = 3;
    // The share of the outline's edges that may be marked at once, before the
    // level's place in the table narrows it.
    static constexpr double kHintsRatio = 0.34;

    GameLevel& level_;
    std::vector<Loop> loops_;
    std::vector<HintLine> lines_;
    bool showing_ = false;
    bool added_ = false;  // a line was added at this rest position
};

}  // namespace nz::game
