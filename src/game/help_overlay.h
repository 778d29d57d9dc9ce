// The first level's help overlay: five steps of a speech bubble with a Next
// button, a sample shape and a pointing hand, then a hand walking over the
// candidates, and later a hand that shows how to turn the object. A part of
// the game layer: it keeps its own objects and steps and acts on the level
// only to show or hide the bars and the rotation control.
#pragma once

#include <memory>

#include "platform/time/time.h"

namespace nz::platform::display {
class DisplayObject;
}
namespace nz::platform::textfx {
class TextObject;
}
namespace nz::platform::widgets {
class Button;
}

namespace nz::game {

class GameLevel;

class HelpOverlay {
public:
    explicit HelpOverlay(GameLevel& level) : level_(level) {}
    ~HelpOverlay() { tween_.cancel(); }
    HelpOverlay(const HelpOverlay&) = delete;
    HelpOverlay& operator=(const HelpOverlay&) = delete;

    // Makes the overlay's objects, hidden, in the level's sky layer.
    void create();
    // Forward: the next step, or after the last the walk over the candidates.
    // Back: everything of the overlay hidden, the bars shown again.
    void show(bool forward);
    // The hand sweeping from the rotation control, for 3 s.
    void showRotationHand();
    // Once per visit of the first level: the rotation hand, 10 s from now.
    void scheduleRotationHand();
    // A touch of the object or a pick: the hand goes, whatever it was doing.
    void hideHand();
    // Stops whatever the overlay is waiting for.
    void cancel() { tween_.cancel(); }

    // What the overlay shows, for tests and screenshots.
    struct Objects {
        std::shared_ptr<platform::display::DisplayObject> background, shape, bubble, hand;
        std::shared_ptr<platform::textfx::TextObject> text;
        std::shared_ptr<platform::widgets::Button> next;
    };
    const Objects& objects() const { return objects_; }
    // Steps shown so far, 0 to 5.
    int step() const { return step_; }

private:
    void walk(double pace);

    GameLevel& level_;
    Objects objects_;
    int step_ = 0;
    bool nextPressed_ = false;
    bool rotationHandShown_ = false;
    platform::time::Handle tween_;  // the hand's tween or the wait under way
};

}  // namespace nz::game
