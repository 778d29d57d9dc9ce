// The hint lines; see hint_lines.h.
#include "game/hint_lines.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/settings.h"
#include "platform/display/display.h"

namespace nz::game {

using platform::display::Point;

namespace {

// Marks the edges of a followed object's outline with lines where strikes land. A strike places
// the outline at the object's current position and rotation, measures the distance to each edge
// and draws a line on the nearest one, dropping the oldest lines to stay under a cap. The added_
// flag then blocks further lines until adjust() has redrawn the existing ones by edge number and
// cleared it.
double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // From a = (0, 0) to b = (10, 0), the point (13, 4) gives t = 1.3, clamped to 1, so the
    // distance is 5 to the end b and not 4 to the endless line. An edge of no length counts as the
    // point a.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::vector<HintSide> HintLines::edgesOnScreen() const {
    std::vector<HintSide> out;
    if (!object_) return out;
    const double cx = object_->x, cy = object_->y, r = object_->rotation;
    // Numbering runs on across the loops: a triangle and then a square give 1 to 3 and 4 to 7.
    // edgeOnScreen() relies on each number being the list position plus one.
    int index = 0;
    for (const auto& loop : loops_) {
        std::vector<Point> placed;
        for (const auto& p : loop) placed.push_back(foundation::rotatePoint(cx + p.x, cy + p.y, cx, cy, r));
        for (std::size_t k = 0; k < placed.size(); ++k) {
            const Point a = placed[k == 0 ? placed.size() - 1 : k - 1];
            const Point b = placed[k];
            out.push_back({a.x, a.y, b.x, b.y, ++index, 0});
        }
    }
    return out;
}

std::optional<HintSide> HintLines::edgeOnScreen(int index) const {
    auto edges = edgesOnScreen();
    if (index < 1 || static_cast<std::size_t>(index) > edges.size()) return std::nullopt;
    return edges[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<platform::display::Line> HintLines::draw(const HintSide& edge) {
    const auto& s = def_.settings;
    auto line = def_.display.newLine({edge.x1, edge.y1}, {edge.x2, edge.y2}, layer_.get());
    line->name = "hintLine";
    line->setStrokeColor(s.HINTS_COLOR_R, s.HINTS_COLOR_G, s.HINTS_COLOR_B);
    line->strokeWidth = kLineWidth;
    return line;
}

void HintLines::strike(Point point) {
    auto sides = edgesOnScreen();
    for (auto& side : sides) side.distance = segmentDistance(point, {side.x1, side.y1}, {side.x2, side.y2});
    if (sides.empty() || (def_.dragging && def_.dragging()) || added_) return;
    const auto nearest = *std::min_element(sides.begin(), sides.end(),
                                           [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // Exact comparison works because stored end points come from the same calculation. A strike on
    // a marked edge leaves added_ unset, so a later strike may still add a line.
    const bool marked = std::any_of(lines_.begin(), lines_.end(), [&](const HintLine& l) {
        return l.x1 == nearest.x1 && l.y1 == nearest.y1 && l.x2 == nearest.x2 && l.y2 == nearest.y2;
    });
    if (marked) return;
    added_ = true;
    const double m = def_.levelCount;
    const double n = def_.levelNumber.value_or(def_.levelCount);
    // With 20 edges on level 5 of 10 the cap is 0.34 * 20 * 0.5 = 3.4, so a fourth line pushes out
    // the oldest. On the last level the product is 0, raised to 1.
    double cap = m > 0 ? kHintsRatio * static_cast<double>(sides.size()) * (m - n) / m : 1;
    if (cap < 1) cap = 1;
    while (!lines_.empty() && cap < static_cast<double>(lines_.size()) + 1) {
        lines_.front().line->removeSelf();
        lines_.erase(lines_.begin());
    }
    lines_.push_back({draw(nearest), nearest.index, nearest.x1, nearest.y1, nearest.x2, nearest.y2});
}

void HintLines::adjust() {
    // Redrawn in place, so the list keeps its order and the cap removes the oldest.
    for (auto& hint : lines_) {
        // A hint whose number no longer matches an edge keeps its old line.
        if (auto edge = edgeOnScreen(hint.index)) {
            auto fresh = draw(*edge);
            hint.line->removeSelf();
            hint = {fresh, hint.index, edge->x1, edge->y1, edge->x2, edge->y2};
        }
    }
    added_ = false;
}

void HintLines::remove() {
    for (auto& hint : lines_) hint.line->removeSelf();
    lines_.clear();
}

}  // namespace nz::game
