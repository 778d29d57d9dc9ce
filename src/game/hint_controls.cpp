// The hint controls (the switch and its text) and the delivery of the hidden
// object's and the floor's collisions: first to the zindle hooks, then, for a
// strike the hooks let by, to the hint lines.
#include "controls/retina_text.h"
#include "foundation/settings.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::display::Point;
using platform::time::Easing;
using platform::widgets::ButtonEvent;

void GameLevel::createSky() {
    auto& display = runtime().display();
    const double h = display.contentHeight();
    // Both buttons stand on the same spot with the same handler, so whichever is visible flips the
    // hints. They start hidden.
    auto hintButton = [&](const char* id, const char* image) {
        auto b = imageButton(id, image, "", 32, 32, 240, h - 50, skyGroup());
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
    hintsOn_ = hintButton("hintsOn", "images/ui/hintbuttonoff.png");
    hintsOff_ = hintButton("hintsOff", "images/ui/hintbutton.png");
    // Made after the hint buttons in the same group; the sky group must exist by now, as it is
    // dereferenced.
    help_.create(*skyGroup());
    showTools(true);
}

void GameLevel::hideHints() {
    for (auto* b : {hintsOn_.get(), hintsOff_.get()})
        if (b) b->isVisible = false;
}

// Both buttons move, shown or not, so they still coincide when one takes the other's place. With a
// time they also fade to full alpha; without one only the position changes.
void GameLevel::moveHints(double x, double y, std::optional<double> time) {
    for (const auto& b : {hintsOn_, hintsOff_}) {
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
    if (!hintsText_) return;
    hintsText_->updateText(text);
    hintsText_->alpha = 1;
    // Stops an earlier tween from acting on the new text.
    hintsTextTween_.cancel();
}

// `on` is the state before the flip: hints that show are switched off for free, while switching
// them on adds hintsPenalty_ to the score. With `force` they end up off whatever they were, at no
// cost.
void GameLevel::toggleHints(bool force) {
    const bool on = force || hints_.showing();
    std::string text;
    if (on) {
        text = lookup("hints_off");
    } else {
        text = lookup("hints_on");
        setScore(gameScore() + hintsPenalty_, true);
    }
    hints_.setShowing(!on);
    displayHintsText(text);
    setHints();
}

void GameLevel::onTargetCollision(const CollisionEvent& e) {
    // A hook that returns true has dealt with the collision, and no hint line follows.
    if (auto& hook = stage_.hooks.handleTargetCollision; hook && hook(stage_, e)) return;
    // Only the start of a contact counts, so one strike doesn't draw again when it ends.
    if (e.phase != CollisionPhase::Began || !hints_.showing()) return;
    // The instrument's own place; one a hook has removed has none.
    if (!e.other || e.other->isRemoved()) return;
    Point strike{e.other->x, e.other->y};
    // x and y are relative to the parent group, so they are turned into screen coordinates;
    // without a parent they are used as they are.
    if (auto* parent = e.other->parent()) strike = parent->localToContent(strike);
    hints_.strike(strike);
}

void GameLevel::onBarrierCollision(const CollisionEvent& e) {
    // The hook's result is not used, as nothing follows it here; without a hook the collision is
    // dropped.
    if (auto& hook = stage_.hooks.handleBarrierCollision) hook(stage_, e);
}

}  // namespace nz::game
