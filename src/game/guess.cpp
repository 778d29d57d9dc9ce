// The guess: a tap of a candidate decides the attempt; a right one is
// revealed and solves the level in "levels.dat", opening the next.
#include "foundation/progress.h"
#include "foundation/startup.h"
#include "foundation/utils.h"
#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::time::Easing;

void GameLevel::guess(std::size_t index) {
    auto& candidate = shapeButtons_.at(index);
    // Once a guess is made the other candidates stay still: one game over per attempt.
    if (zindle_.empty() || candidate.touched || guessMade_ || !gameIsActive()) return;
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
    hints_.setShowing(false);
    hints_.remove();
    hidden_.reveal(guard([this] { endAttempt(true); }));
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
