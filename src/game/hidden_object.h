// The hidden object of a level: the answer drawn from the candidates, its
// invisible kinematic body, the rotation control that turns it, the floor
// below the screen, and the reveal after a right guess. A part of the game
// layer; it draws in the level's player layer and lends the stage its views.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/physics/physics.h"

namespace nz::platform::display {
class Image;
class Rect;
struct TouchEvent;
}  // namespace nz::platform::display

namespace nz::game {

class GameLevel;
struct LevelRecord;

class HiddenObject {
public:
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using RectPtr = std::shared_ptr<platform::display::Rect>;

    explicit HiddenObject(GameLevel& level) : level_(level) {}
    HiddenObject(const HiddenObject&) = delete;
    HiddenObject& operator=(const HiddenObject&) = delete;

    // Draws the answer when the record holds none, then makes the object at
    // `at`, turned at random, its control over it and the floor; the hint
    // lines take its outline.
    void create(LevelRecord& record, platform::display::Point at);
    // A touch of the screen: a drag begun on the control turns the object.
    // False while the game is paused or over.
    bool touch(const platform::display::TouchEvent& e);
    // The object and its control at height `y`, as a pick puts them.
    void setHeight(double y);
    // The control fades in, as after a pick.
    void showControl();
    // A right guess: the object fades in as its control fades out; `done` after.
    void reveal(std::function<void()> done);
    // Where the collisions of the object and of the floor go; none takes them off.
    void listen(platform::physics::CollisionListener object, platform::physics::CollisionListener floor);

    // The object: an invisible 120 x 120 image; its rotation control; the
    // invisible floor, 320 x 10, its top edge on the screen's bottom edge.
    const ImagePtr& target() const { return target_; }
    const ImagePtr& rotate() const { return rotate_; }
    const RectPtr& barrier() const { return barrier_; }
    // Whether a finger is turning the object with the control.
    bool rotating() const { return rotating_; }

private:
    void drawAnswer(LevelRecord& record);

    GameLevel& level_;
    ImagePtr target_, rotate_;
    RectPtr barrier_;
    // The answer's parts and outline (points from the picture's centre).
    std::vector<platform::physics::FixtureDef> parts_;
    std::vector<double> outline_;
    // The control's drag.
    double startAngle_ = 0, lastClicked_ = 0, prevRotation_ = 0;
    bool rotating_ = false;
};

}  // namespace nz::game
