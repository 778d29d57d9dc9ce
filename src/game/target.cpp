// The hidden object: the answer drawn from the candidates, its invisible
// kinematic body, the rotation control that turns it, the floor below the
// screen, the guess and the level progress in "levels.dat".
#include <cmath>
#include <numbers>

#include "foundation/retina_text.h"
#include "foundation/progress.h"
#include "foundation/settings.h"
#include "foundation/startup.h"
#include "foundation/utils.h"
#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/console/assert.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"
#include "shapes/shape_catalogue.h"
#include "shapes/shape_ids.h"

namespace nz::game {

using platform::display::Point;
using platform::display::TouchEvent;
using platform::display::TouchPhase;
using platform::physics::BodyDef;
using platform::physics::BodyType;
using platform::physics::FixtureDef;
using platform::time::Easing;

namespace {

constexpr double kTargetSize = 120;

std::vector<Point> points(const std::vector<double>& flat) {
    std::vector<Point> out;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) out.push_back({flat[i], flat[i + 1]});
    return out;
}

// The rotation control's reading of a finger at (x2, y2) around its centre
// (x1, y1), in whole degrees rounded up: up 0, right 90, down 180, left 270
// (from a little past straight left it reads just above -90). Unlike the
// foundation's angleBetween it is not folded into (-180, 180], so a drag
// reads as the control has always read it.
double touchAngle(double x1, double y1, double x2, double y2) {
    return std::ceil(std::atan2(y2 - y1, x2 - x1) * 180 / std::numbers::pi) + 90;
}

}  // namespace

void GameLevel::pickRandomShape() {
    const std::string last = utils().progress().lastShape();
    const auto& list = record_->shapes;
    if (list.empty()) return;
    auto& random = utils().random();
    const int n = static_cast<int>(list.size());
    std::size_t i = static_cast<std::size_t>(random.integer(1, n) - 1);
    // Candidates are distinct, so this ends unless every one is the last answer.
    const bool anyOther = std::any_of(list.begin(), list.end(), [&](const auto& s) { return s != last; });
    while (!last.empty() && anyOther && list[i] == last) i = static_cast<std::size_t>(random.integer(1, n) - 1);
    utils().progress().saveLastShape(list[i]);
    record_->correctShape = list[i];
}

void GameLevel::createTarget() {
    if (!record_->correctShape) pickRandomShape();
    const std::string answer = record_->correctShape.value_or(shapes::SQUARE);
    if (settings().TEST_LEVELS) runtime().console().print("Correct shape: " + answer);

    targetData_.clear();
    targetBoundaryData_.clear();
    auto body = context().shapes.physicsData(shapes::ShapeCatalogue::moduleName(answer), 1);
    if (body) {
        if (const auto* parts = body->get(answer)) {
            for (const auto& part : *parts) {
                FixtureDef def{.density = part.density, .friction = part.friction, .bounce = part.bounce};
                def.filter.categoryBits = part.filter.categoryBits;
                def.filter.maskBits = part.filter.maskBits;
                def.shape = part.shape;
                targetData_.push_back(std::move(def));
            }
        }
        if (auto outline = body->getBoundary()) targetBoundaryData_ = std::move(*outline);
    }
    std::vector<HintLines::Loop> loops;
    if (!targetBoundaryData_.empty()) {
        loops.push_back(points(targetBoundaryData_));
    } else {
        for (const auto& part : targetData_) loops.push_back(points(part.shape));
    }
    hints_.setOutline(std::move(loops));

    auto& display = runtime().display();
    auto& physics = runtime().physics();
    target = display.newImage(shapes::getShapeImage(answer), kTargetSize, kTargetSize, playerGroup().get());
    target->name = "target";
    target->x = targetX;
    target->y = targetY;
    target->rotation = utils().random().integer(1, 360);
    // An answer without a body file still gets a body: the box of its picture.
    physics.addBody(target, BodyDef{.type = BodyType::Kinematic, .parts = targetData_});
    target->isVisible = false;

    rotate = display.newImage("images/ui/target.png", kTargetSize, kTargetSize, playerGroup().get());
    rotate->name = "rotate";
    rotate->x = targetX;
    rotate->y = targetY;
    rotate->rotation = target->rotation;
    rotate->isVisible = false;

    if (createBarrier) {
        const double w = display.contentWidth(), h = display.contentHeight();
        barrier = display.newRect(w / 2, h + 5, w, 10, playerGroup().get());
        barrier->name = "barrier";
        barrier->setFillColor(255, 255, 255);
        barrier->isVisible = false;
        const auto& m = settings().material("player");
        physics.addBody(barrier, BodyDef{.type = BodyType::Static,
                                         .parts = {FixtureDef{.density = m.density,
                                                              .friction = m.friction,
                                                              .bounce = m.bounce}}});
    }

    hintsText_ = utils().newRetinaText({.text = lookup("hints_off"),
                                       .x = display.contentWidth() / 2,
                                       .y = 300,
                                       .font = settings().BODY_FONT,
                                       .size = 18,
                                       .parent = playerGroup().get()});
    hintsText_->setVisible(false);
}

bool GameLevel::onRotateTouch(const TouchEvent& e) {
    if (!gameIsActive() || !rotate) return false;
    help_.hideHand();

    const auto box = rotate->contentBounds();
    if (e.phase == TouchPhase::Began && box.contains({e.xStart, e.yStart})) {
        rotateTouched_ = true;
        rotatePrevRotation_ = rotate->rotation;
        rotateStartAngle_ = touchAngle(rotate->x, rotate->y, e.x, e.y);
        rotateLastClicked_ = rotate->rotation;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        rotateTouched_ = false;
        if (runtime().input().focus(e.id) == rotate) runtime().input().setFocus(nullptr, e.id);
    }
    if (rotateTouched_) {
        const double a = touchAngle(rotate->x, rotate->y, e.x, e.y);
        rotate->rotation = a - rotateStartAngle_ + rotatePrevRotation_;
        NZ_ASSERT(target != nullptr);  // made with the control it turns
        target->rotation = rotate->rotation;
        if (std::abs(target->rotation - rotateLastClicked_) > 5) {
            tap();
            rotateLastClicked_ = rotate->rotation;
        }
        hints_.adjust();
    }
    return true;
}

void GameLevel::guess(std::size_t index) {
    auto& candidate = shapeButtons_.at(index);
    // Once a guess is made the other candidates stay still: one game over per attempt.
    if (zindle.empty() || candidate.touched || guessMade_ || !gameIsActive()) return;
    candidate.touched = true;
    guessMade_ = true;
    auto& time = runtime().time();
    candidate.button->xScale = candidate.button->yScale = 0.9;
    time.to(candidate.button, {.time = 200, .xScale = 1, .yScale = 1, .easing = Easing::InOutExpo});
    showTools(false);
    // The attempt is decided: it can no longer be paused (a suspend needs the button shown too).
    if (pauseButton()) pauseButton()->isVisible = false;
    analyticEvent("shape." + candidate.shape);

    if (record_->correctShape != candidate.shape) {
        endAttempt(false);
        return;
    }
    recordSolved();
    // A guess is taken only in play, when the object and its control stand.
    NZ_ASSERT(target != nullptr && rotate != nullptr);
    target->alpha = 0;
    target->isVisible = true;
    hints_.setShowing(false);
    hints_.remove();
    time.to(rotate, {.time = 1000, .alpha = 0, .easing = Easing::InOutExpo});
    time.to(target, {.time = 1500, .alpha = 1, .easing = Easing::InOutExpo,
                     .onComplete = guard([this] { endAttempt(true); })});
}

void GameLevel::recordSolved() {
    const auto n = levelNumber();
    if (!n || *n < 1) return;
    const auto& progress = utils().progress();
    auto states = progress.levelStates();
    states.set(*n, foundation::LEVEL_SOLVED);
    if (*n < context().levels.getLevelCount() && states.at(*n + 1) != foundation::LEVEL_SOLVED)
        states.set(*n + 1, foundation::LEVEL_UNLOCKED);
    progress.saveLevelStates(states);
}

}  // namespace nz::game
