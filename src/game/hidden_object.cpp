// The hidden object: the answer's invisible kinematic body, the rotation
// control that turns it, the floor below the screen and the reveal.
#include "game/hidden_object.h"

#include <cmath>
#include <numbers>

#include "foundation/random.h"
#include "foundation/settings.h"
#include "platform/console/assert.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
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

void HiddenObject::create(const std::string& answer, Point at, platform::display::Group& layer) {
    parts_.clear();
    outline_.clear();
    auto body = def_.shapes.physicsData(shapes::ShapeCatalogue::moduleName(answer), 1);
    if (body) {
        if (const auto* parts = body->get(answer)) {
            for (const auto& part : *parts) {
                FixtureDef def{.density = part.density, .friction = part.friction, .bounce = part.bounce};
                def.filter.categoryBits = part.filter.categoryBits;
                def.filter.maskBits = part.filter.maskBits;
                def.shape = part.shape;
                parts_.push_back(std::move(def));
            }
        }
        if (auto outline = body->getBoundary()) outline_ = std::move(*outline);
    }

    auto& display = def_.display;
    auto& physics = def_.physics;
    target_ = display.newImage(shapes::getShapeImage(answer), kTargetSize, kTargetSize, &layer);
    target_->name = "target";
    target_->x = at.x;
    target_->y = at.y;
    target_->rotation = def_.random.integer(1, 360);
    // An answer without a body file still gets a body: the box of its picture.
    physics.addBody(target_, BodyDef{.type = BodyType::Kinematic, .parts = parts_});
    target_->isVisible = false;

    rotate_ = display.newImage("images/ui/target.png", kTargetSize, kTargetSize, &layer);
    rotate_->name = "rotate";
    rotate_->x = at.x;
    rotate_->y = at.y;
    rotate_->rotation = target_->rotation;
    rotate_->isVisible = false;

    const double w = display.contentWidth(), h = display.contentHeight();
    barrier_ = display.newRect(w / 2, h + 5, w, 10, &layer);
    barrier_->name = "barrier";
    barrier_->setFillColor(255, 255, 255);
    barrier_->isVisible = false;
    const auto& m = def_.floor;
    physics.addBody(barrier_, BodyDef{.type = BodyType::Static,
                                      .parts = {FixtureDef{.density = m.density,
                                                           .friction = m.friction,
                                                           .bounce = m.bounce}}});
}

HiddenObject::Outline HiddenObject::outline() const {
    Outline loops;
    if (!outline_.empty()) {
        loops.push_back(points(outline_));
    } else {
        for (const auto& part : parts_) loops.push_back(points(part.shape));
    }
    return loops;
}

bool HiddenObject::touch(const TouchEvent& e) {
    if (!rotate_) return false;
    auto& input = def_.input;
    // A drag ends with its finger even while paused, or it would carry on
    // with whatever touch comes after.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        rotating_ = false;
        if (input.focus(e.id) == rotate_) input.setFocus(nullptr, e.id);
    }
    if (!def_.active()) return false;
    def_.onTouch();

    const auto box = rotate_->contentBounds();
    if (e.phase == TouchPhase::Began && box.contains({e.xStart, e.yStart})) {
        rotating_ = true;
        prevRotation_ = rotate_->rotation;
        startAngle_ = touchAngle(rotate_->x, rotate_->y, e.x, e.y);
        lastClicked_ = rotate_->rotation;
    }
    if (rotating_) {
        const double a = touchAngle(rotate_->x, rotate_->y, e.x, e.y);
        rotate_->rotation = a - startAngle_ + prevRotation_;
        NZ_ASSERT(target_ != nullptr);  // made with the control it turns
        target_->rotation = rotate_->rotation;
        if (std::abs(target_->rotation - lastClicked_) > 5) {
            def_.onClick();
            lastClicked_ = rotate_->rotation;
        }
        def_.onTurn();
    }
    return true;
}

void HiddenObject::setHeight(double y) {
    if (target_) target_->y = y;
    if (rotate_) rotate_->y = y;
}

void HiddenObject::showControl() {
    if (!rotate_) return;
    rotate_->alpha = 0;
    rotate_->isVisible = true;
    def_.time.to(rotate_, {.time = 500, .alpha = 1, .easing = Easing::InOutExpo});
}

void HiddenObject::reveal(std::function<void()> done) {
    // A guess is taken only in play, when the object and its control stand.
    NZ_ASSERT(target_ != nullptr && rotate_ != nullptr);
    auto& time = def_.time;
    target_->alpha = 0;
    target_->isVisible = true;
    time.to(rotate_, {.time = 1000, .alpha = 0, .easing = Easing::InOutExpo});
    time.to(target_, {.time = 1500, .alpha = 1, .easing = Easing::InOutExpo, .onComplete = std::move(done)});
}

void HiddenObject::listen(platform::physics::CollisionListener object, platform::physics::CollisionListener floor) {
    auto& physics = def_.physics;
    if (target_) physics.body(*target_).setCollisionListener(std::move(object));
    if (barrier_) physics.body(*barrier_).setCollisionListener(std::move(floor));
}

}  // namespace nz::game
