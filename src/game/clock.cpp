// The clock: the time taken in whole wall-clock seconds, shown as minutes and
// seconds, with the carried penalty and the paused seconds, the one-hour
// limit, and the per-frame listener that also runs the zindle's frame hook.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "controls/retina_text.h"
#include "game/game_level.h"
#include "platform/runtime/runtime.h"

namespace nz::game {

namespace {

constexpr std::int64_t kTimeLimit = LevelClock::kTimeLimit;

}  // namespace

std::string GameLevel::formatScore(double seconds) const {
    // Bounded first: a cast of nan or a huge value would be undefined.
    if (!std::isfinite(seconds)) seconds = 0;
    const auto total = static_cast<long long>(std::floor(std::clamp(seconds, -1e15, 1e15)));
    auto wrap60 = [](long long v) { return ((v % 60) + 60) % 60; };
    const long long secs = wrap60(total);
    // A win held at the limit shows the whole hour, not a clock gone round to 00:00.
    const long long mins = total == kTimeLimit ? kTimeLimit / 60 : wrap60((total - secs) / 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", mins, secs);
    return text;
}

void GameLevel::setScore(double value, bool showDelta) {
    const double old = gameScore();
    // A change shown to the player is one the clock keeps.
    if (showScore(value, showDelta)) clock_.charge(static_cast<std::int64_t>(gameScore() - old));
}

void GameLevel::onFrame(const platform::time::FrameEvent& event) {
    if (!gameIsActive()) return;
    if (auto onClock = clock_.elapsed(runtime().time().wallClock())) {
        std::int64_t elapsed = *onClock;
        // A right guess beats the limit: the reveal runs on and ends in the win,
        // with no more than the limit on the clock.
        if (guessMade_) elapsed = std::min(elapsed, kTimeLimit);
        setScore(static_cast<double>(elapsed));
        if (elapsed > kTimeLimit) {
            endAttempt(false);
            return;
        }
    }
    if (auto& hook = stage_.hooks.handleGameLoop) hook(stage_, event);
}

}  // namespace nz::game
