// The attempt's clock in whole wall-clock seconds: started by the first pick
// with the penalty carried from lost attempts already on it, not counting the
// seconds spent paused, and changed by what the player is charged meanwhile.
// A part of the game layer; the level reads it once a frame.
#pragma once

#include <cstdint>
#include <optional>

namespace nz::game {

class LevelClock {
public:
    // An attempt lasts at most this many seconds.
    static constexpr std::int64_t kTimeLimit = 3600;

    // A fresh attempt at wall-clock `now`: `penalty` seconds carried, nothing
    // paused, not started.
    void reset(std::int64_t penalty, std::int64_t now) {
        penalty_ = penalty;
        startTime_ = 0;
        pausedTime_ = 0;
        startPause_ = now;
    }
    // The first pick starts it (true); later picks change nothing.
    bool start(std::int64_t now) {
        if (startTime_ != 0) return false;
        startTime_ = now - penalty_;
        return true;
    }
    void pause(std::int64_t now) { startPause_ = now; }
    void resume(std::int64_t now) { pausedTime_ += now - startPause_; }
    // A charge (or a gift) the clock keeps from now on, in seconds.
    void charge(std::int64_t seconds) { startTime_ -= seconds; }

    // The seconds on the clock at `now` once started: the carried penalty at first.
    std::optional<std::int64_t> reading(std::int64_t now) const {
        if (startTime_ == 0) return std::nullopt;
        return now - startTime_ - pausedTime_;
    }
    // The same, but nothing before its first second: what a tick sets the score to.
    std::optional<std::int64_t> elapsed(std::int64_t now) const {
        if (startTime_ == 0 || now - startTime_ < 1) return std::nullopt;
        return reading(now);
    }

    // Wall-clock second it started at, less the penalty; 0 until started.
    std::int64_t startTime() const { return startTime_; }
    std::int64_t penalty() const { return penalty_; }
    std::int64_t pausedSeconds() const { return pausedTime_; }

private:
    std::int64_t startTime_ = 0;
    std::int64_t penalty_ = 0;
    std::int64_t pausedTime_ = 0;
    std::int64_t startPause_ = 0;
};

}  // namespace nz::game
