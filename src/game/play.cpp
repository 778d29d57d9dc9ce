// The level's two moves and the bars they slide: a pick starts the zindle
// (and the clock); a guess decides the attempt, and a right one is revealed
// and solves the level in "levels.dat", opening the next.
#include "controls/retina_text.h"
#include "foundation/progress.h"
#include "foundation/startup.h"
#include "game/bar_layout.h"
#include "game/game_level.h"
#include "game/level_table.h"
#include "platform/particles/particles.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/button.h"

namespace nz::game {

using platform::time::Easing;

void GameLevel::showTools(bool show) {
    if (show) {
        if (scoreText()) scoreText()->setVisible(false);
        if (pauseButton()) pauseButton()->isVisible = false;
        hideHints();
        toolbar_.open();
        return;
    }
    if (pauseButton()) pauseButton()->isVisible = true;
    setHints();
    toolbar_.close([this] {
        if (scoreText()) scoreText()->setVisible(true);
    });
}

void GameLevel::showShapes(bool show) {
    auto& time = runtime().time();
    const double h = runtime().display().contentHeight();
    pauseSlide_.cancel();
    if (show) {
        if (pauseButton())
            pauseSlide_ = time.to(pauseButton(), {.time = bars::kSlideMs, .y = h - bars::kHeight, .alpha = 1,
                                                  .easing = Easing::InOutExpo});
        if (hintsOn_) moveHints(hintsOn_->x, h - bars::kHeight, bars::kSlideMs);
        candidates_.slide(true);
        return;
    }
    if (pauseButton())
        pauseSlide_ = time.to(pauseButton(), {.time = bars::kSlideMs, .y = h - 50, .easing = Easing::InOutExpo});
    if (hintsOn_) moveHints(hintsOn_->x, h - 50);
    candidates_.slide(false);
}

void GameLevel::pick(std::size_t index) {
    toolbar_.press(index);

    help_.hideHand();
    if (hintsText_) hintsText_->setVisible(false);
    showTools(false);

    if (!zindle_.empty()) removeScene();
    removeBackground();
    const bool firstPick = record_->showHints && zindle_.empty();
    zindle_.clear();
    runtime().particles().cleanUp();

    auto& physics = runtime().physics();
    physics.start(true);
    physics.setGravity(0, 9.8);
    const double middle = runtime().display().contentHeight() / 2;
    hidden_.setHeight(middle);

    if (firstPick) toggleHints(false);
    zindle_ = record_->zindles.at(index);
    analyticEvent("zindle." + zindle_);
    createBackground();
    createScene();
    showShapes(true);

    hidden_.showControl();
    toolbar_.showTab();
    const std::int64_t now = runtime().time().wallClock();
    // Until its first tick the clock text shows what the clock holds (00:00, or
    // a carried penalty), not the hint penalty charged while it stood hidden.
    if (clock_.start(now) && scoreText())
        scoreText()->updateText(formatScore(static_cast<double>(*clock_.reading(now))));
    candidates_.showText(true);
    if (levelName() == "1") help_.scheduleRotationHand();  // once per visit, from its first pick
    foundation().ads().showAds();
    hints_.adjust();
}

void GameLevel::guess(std::size_t index) {
    // Once a guess is made the other candidates stay still: one game over per attempt.
    if (!inPlay()) return;
    guessMade_ = true;
    const std::string shape = candidates_.press(index);
    showTools(false);
    // The attempt is decided: it can no longer be paused (a suspend needs the button shown too).
    if (pauseButton()) pauseButton()->isVisible = false;
    analyticEvent("shape." + shape);

    if (record_->correctShape != shape) {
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
    const int levelCount = context().levels.getLevelCount();
    foundation().progress().updateLevelStates([n = *n, levelCount](foundation::LevelStates& states) {
        states.set(n, foundation::LEVEL_SOLVED);
        if (n < levelCount && states.at(n + 1) != foundation::LEVEL_SOLVED) states.set(n + 1, foundation::LEVEL_UNLOCKED);
        return true;
    });
}

}  // namespace nz::game
