// The hidden object of a level: the answer's invisible kinematic body, the
// rotation control that turns it, the floor below the screen, and the reveal
// after a right guess. A part of the game layer, wired by the level, which
// draws the answer: it reports the touches that reach the control and the
// turns they make, and lends the stage its views.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/physics/physics.h"

namespace nz::platform::display {
class Display;
class Group;
class Image;
class Rect;
struct TouchEvent;
}  // namespace nz::platform::display
namespace nz::platform::input {
class Input;
}
namespace nz::platform::time {
class Time;
}
namespace nz::foundation {
struct Material;
class Random;
}  // namespace nz::foundation
namespace nz::shapes {
class ShapeCatalogue;
}

namespace nz::game {

class HiddenObject {
public:
    using ImagePtr = std::shared_ptr<platform::display::Image>;
    using RectPtr = std::shared_ptr<platform::display::Rect>;
    // The object's outline as loops of points from its centre.
    using Outline = std::vector<std::vector<platform::display::Point>>;

    // What a hidden object is made with: the services it draws, moves and
    // listens with, the shapes' bodies, the floor's material, and the level's
    // side of it.
    struct Def {
        platform::display::Display& display;
        platform::time::Time& time;
        platform::input::Input& input;
        platform::physics::World& physics;
        foundation::Random& random;  // the object's first turn
        shapes::ShapeCatalogue& shapes;
        const foundation::Material& floor;
        // Whether the game is active; paused or over, the control rests.
        std::function<bool()> active;
        // A touch reached the control while the game is active.
        std::function<void()> onTouch;
        // The drag turned the object more than 5 degrees since the last click.
        std::function<void()> onClick;
        // The drag turned the object (every event of it, even one that leaves the angle).
        std::function<void()> onTurn;
    };

    explicit HiddenObject(Def def) : def_(std::move(def)) {}
    HiddenObject(const HiddenObject&) = delete;
    HiddenObject& operator=(const HiddenObject&) = delete;

    // Makes the object of shape `answer` at `at` in `layer`, turned at random,
    // its control over it and the floor.
    void create(const std::string& answer, platform::display::Point at, platform::display::Group& layer);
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
    // The answer's outline, or each of its parts' polygons when it has none.
    Outline outline() const;

private:
    Def def_;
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
