// Hint lines: where an instrument strikes the hidden object, a short line on
// the nearest edge of its outline, capped by the level and turned with the
// object; the hint controls; and the collision hooks the zindle kinds fill.
#include <algorithm>
#include <cmath>

#include "foundation/geometry.h"
#include "foundation/retina_text.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/utils.h"
#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::display::Point;
using platform::time::Easing;
using platform::widgets::ButtonEvent;

namespace {

double segmentDistance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

void GameLevel::createSky() {
    auto& display = runtime().display();
    const double h = display.contentHeight();
    auto hintButton = [&](const char* id, const char* image) {
        auto b = imageButton(id, image, "", 32, 32, 240, h - 50, skyGroup);
        b->isVisible = false;
        b->setHandler(guard([this](const ButtonEvent& e) {
            if (e.phase != ButtonEvent::Phase::Release) return true;
            analyticEvent("hints");
            tap();
            toggleHints(false);
            return true;
        }));
        return b;
    };
    hintsOn = hintButton("hintsOn", "images/ui/hintbuttonoff.png");
    hintsOff = hintButton("hintsOff", "images/ui/hintbutton.png");
    help_.create();
    showTools(true);
}

void GameLevel::hideHints() {
    for (auto* b : {hintsOn.get(), hintsOff.get()})
        if (b) b->isVisible = false;
}

void GameLevel::moveHints(double x, double y, std::optional<double> time) {
    for (const auto& b : {hintsOn, hintsOff}) {
        if (!b) continue;
        if (time) {
            runtime().time().to(b, {.time = *time, .x = x, .y = y, .alpha = 1, .easing = Easing::InOutExpo});
        } else {
            b->x = x;
            b->y = y;
        }
    }
}

void GameLevel::displayHintsText(const std::string& text) {
    if (!hintsText) return;
    hintsText->updateText(text);
    hintsText->alpha = 1;
    hintsTextTween.cancel();
}

void GameLevel::toggleHints(bool force) {
    const bool on = force || showLine;
    std::string text;
    if (on) {
        text = lookup("hints_off");
    } else {
        text = lookup("hints_on");
        setScore(gameScore + hintsPenalty, true);
    }
    showLine = !on;
    displayHintsText(text);
    setHints();
}

std::vector<HintSide> GameLevel::edgesOnScreen() const {
    std::vector<HintSide> out;
    if (!target) return out;
    const double cx = target->x, cy = target->y, r = target->rotation;
    int index = 0;
    for (const auto& loop : edgeLoops_) {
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

std::optional<HintSide> GameLevel::edgeOnScreen(int index) const {
    auto edges = edgesOnScreen();
    if (index < 1 || static_cast<std::size_t>(index) > edges.size()) return std::nullopt;
    return edges[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<platform::display::Line> GameLevel::drawLine(const HintSide& edge) {
    const auto& s = settings();
    auto line = runtime().display().newLine({edge.x1, edge.y1}, {edge.x2, edge.y2}, playerGroup.get());
    line->name = "hintLine";
    line->setStrokeColor(s.HINTS_COLOR_R, s.HINTS_COLOR_G, s.HINTS_COLOR_B);
    line->strokeWidth = lineWidth;
    return line;
}

void GameLevel::onTargetCollision(const CollisionEvent& e) {
    if (auto& hook = stage_.hooks.handleTargetCollision; hook && hook(stage_, e)) return;
    if (e.phase != CollisionPhase::Began || !showLine) return;
    // The instrument's own place; one a hook has removed has none.
    if (!e.other || e.other->isRemoved()) return;
    Point strike{e.other->x, e.other->y};
    if (auto* parent = e.other->parent()) strike = parent->localToContent(strike);

    sides = edgesOnScreen();
    for (auto& side : sides) side.distance = segmentDistance(strike, {side.x1, side.y1}, {side.x2, side.y2});
    if (!sides.empty() && !rotateTouched && !lineAdded) {
        const auto nearest = *std::min_element(sides.begin(), sides.end(),
                                               [](const auto& a, const auto& b) { return a.distance < b.distance; });
        const bool marked = std::any_of(lines.begin(), lines.end(), [&](const HintLine& l) {
            return l.x1 == nearest.x1 && l.y1 == nearest.y1 && l.x2 == nearest.x2 && l.y2 == nearest.y2;
        });
        if (!marked) {
            lineAdded = true;
            const double m = context().levels.getLevelCount();
            const double n = levelNumber().value_or(static_cast<int>(m));
            double cap = m > 0 ? hintsRatio * static_cast<double>(sides.size()) * (m - n) / m : 1;
            if (cap < 1) cap = 1;
            while (!lines.empty() && cap < static_cast<double>(lines.size()) + 1) {
                lines.front().line->removeSelf();
                lines.erase(lines.begin());
            }
            lines.push_back({drawLine(nearest), nearest.index, nearest.x1, nearest.y1, nearest.x2, nearest.y2});
        }
    }
    sides.clear();
}

void GameLevel::onBarrierCollision(const CollisionEvent& e) {
    if (auto& hook = stage_.hooks.handleBarrierCollision) hook(stage_, e);
}

void GameLevel::adjustHintLines() {
    // Redrawn in place, so the list keeps its order and the cap removes the oldest.
    for (auto& hint : lines) {
        if (auto edge = edgeOnScreen(hint.index)) {
            auto fresh = drawLine(*edge);
            hint.line->removeSelf();
            hint = {fresh, hint.index, edge->x1, edge->y1, edge->x2, edge->y2};
        }
    }
    lineAdded = false;
}

void GameLevel::removeLines() {
    for (auto& hint : lines) hint.line->removeSelf();
    lines.clear();
    sides.clear();
}

}  // namespace nz::game
