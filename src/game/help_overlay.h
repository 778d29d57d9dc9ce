// The first level's help overlay: five steps of a speech bubble with a Next
// button, a sample shape and a pointing hand, then a hand walking over the
// candidates, and later a hand that shows how to turn the object. A part of
// the game layer, wired by the level: it keeps its own objects and steps,
// reports a press of Next, and asks the level to show or hide what lies
// around it (the bars, the prompt, the rotation control).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/lifetime.h"
#include "platform/display/geometry.h"
#include "platform/time/time.h"

namespace nz::platform::display {
class Display;
class DisplayObject;
class Group;
}  // namespace nz::platform::display
namespace nz::platform::input {
class Input;
}
namespace nz::platform::textfx {
class TextFx;
class TextObject;
}  // namespace nz::platform::textfx
namespace nz::platform::widgets {
class Button;
}
namespace nz::foundation {
class I18n;
struct Settings;
}  // namespace nz::foundation

namespace nz::game {

class HelpOverlay {
public:
    // What a help overlay is made with: the services it draws, moves and
    // listens with, its texts, and the level's side of it.
    struct Def {
        platform::display::Display& display;
        platform::time::Time& time;
        platform::input::Input& input;
        platform::textfx::TextFx& textfx;
        const foundation::Settings& settings;  // the bubble's font and colour
        const foundation::I18n& texts;
        // Next was released after its press: the level moves the overlay on.
        std::function<void()> onNext;
        // Shown or hidden: the toolbar's layer, the candidate bar's layer, the
        // line that asks for a guess, the rotation control.
        std::function<void(bool)> showToolbar, showCandidates, showPrompt, showControl;
        // The candidate bar slid in or out.
        std::function<void(bool in)> slideCandidates;
        // Where the rotation control stands; none before it is made.
        std::function<std::optional<platform::display::Point>()> control;
    };

    explicit HelpOverlay(Def def) : def_(std::move(def)) {}
    ~HelpOverlay() { tween_.cancel(); }
    HelpOverlay(const HelpOverlay&) = delete;
    HelpOverlay& operator=(const HelpOverlay&) = delete;

    // Makes the overlay's objects, hidden, in `layer` (the level's sky layer).
    void create(platform::display::Group& layer);
    // The pictures the overlay shows.
    static std::vector<std::string> pictures();
    // Forward: the next step, or after the last the walk over the candidates.
    // Back: everything of the overlay hidden, the bars shown again.
    void show(bool forward);
    // The hand sweeping from the rotation control, for 3 s.
    void showRotationHand();
    // The rotation hand, 10 s from now; only the first time it is asked.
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
    std::string text(const char* key) const;

    Def def_;
    Objects objects_;
    int step_ = 0;
    bool nextPressed_ = false;
    bool rotationHandShown_ = false;
    platform::time::Handle tween_;  // the hand's tween or the wait under way
    Lifetime lifetime_;
};

}  // namespace nz::game
