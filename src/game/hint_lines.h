// The hint lines of a level: where an instrument strikes the hidden object, a
// short line on the nearest edge of its outline, at most one new line per
// rest position of the object and no more than the level's cap, redrawn as
// the object turns. A part of the game layer, wired by the level: it follows
// the object it is given and draws beside it; the level hands it the strikes
// its hooks let by and tells it when the object has come to rest.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/geometry.h"

namespace nz::platform::display {
class Display;
class DisplayObject;
class Group;
class Line;
}  // namespace nz::platform::display
namespace nz::foundation {
struct Settings;
}

namespace nz::game {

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

    // What hint lines are made with: the display they draw on, the level's
    // place in the table (the later the level, the fewer lines at once), and
    // whether a finger is turning the object, when strikes add nothing.
    struct Def {
        platform::display::Display& display;
        const foundation::Settings& settings;  // the lines' colour
        int levelCount = 0;
        std::optional<int> levelNumber;  // none: counted as the last level
        std::function<bool()> dragging;
    };

    explicit HintLines(Def def) : def_(std::move(def)) {}
    HintLines(const HintLines&) = delete;
    HintLines& operator=(const HintLines&) = delete;

    // The object the lines mark, the layer they are drawn in, and its outline
    // in points from the object's centre: its outline, or each part's polygon
    // when it has none. Edge k of a loop runs from point k - 1 to point k;
    // edge 1 closes the loop.
    void follow(std::shared_ptr<platform::display::DisplayObject> object,
                std::shared_ptr<platform::display::Group> layer, std::vector<Loop> loops) {
        object_ = std::move(object);
        layer_ = std::move(layer);
        loops_ = std::move(loops);
    }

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

    Def def_;
    std::shared_ptr<platform::display::DisplayObject> object_;
    std::shared_ptr<platform::display::Group> layer_;
    std::vector<Loop> loops_;
    std::vector<HintLine> lines_;
    bool showing_ = false;
    bool added_ = false;  // a line was added at this rest position
};

}  // namespace nz::game
