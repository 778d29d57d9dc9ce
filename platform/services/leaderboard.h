// Leaderboard service: best times per board, achievements, and the dashboard
// opened on a named page. A lower score is better (times in whole seconds).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nz::platform::services {

// The best score a board holds, with the display text it was posted with.
struct BoardBest {
    std::string board{};
    std::int64_t score = 0;
    std::string text{};
    friend bool operator==(const BoardBest&, const BoardBest&) = default;
};

// The pages the game opens the dashboard on.
inline constexpr std::string_view kDashboardLeaderboards = "leaderboards";
inline constexpr std::string_view kDashboardHighscore = "highscore";

struct DashboardRequest {
    std::string page{};   // "leaderboards", or "highscore" with a board
    std::string board{};  // empty unless the page names one
    friend bool operator==(const DashboardRequest&, const DashboardRequest&) = default;
};

// What an observer (the run's trace) sees of one call; unused fields are empty
// or 0. The start carries no key or secret.
struct LeaderboardCall {
    std::string_view op{};  // "start", "post", "unlock", "dashboard"
    std::string_view board{};
    std::int64_t score = 0;
    std::string_view text{};
    std::string_view achievement{};
    std::string_view page{};
};

class Leaderboard {
public:
    using Observer = std::function<void(const LeaderboardCall&)>;
    // Asked to show the dashboard overlay; whoever draws it reads bestScores()
    // and unlockedAchievements().
    using DashboardHandler = std::function<void(const DashboardRequest&)>;

    virtual ~Leaderboard() = default;

    // Starts the service with the account's values; a service kept on this
    // machine needs none of them. Called once.
    void start(std::string_view key, std::string_view secret, std::string_view displayName,
               std::string_view appId) {
        notify({.op = "start"});
        doStart(key, secret, displayName, appId);
    }

    // Posts a score to a board; the board keeps the lowest score posted.
    void postScore(std::string_view board, std::int64_t score, std::string_view displayText) {
        notify({.op = "post", .board = board, .score = score, .text = displayText});
        doPostScore(board, score, displayText);
    }

    // Unlocks an achievement; unlocking it again changes nothing.
    void unlockAchievement(std::string_view achievement) {
        notify({.op = "unlock", .achievement = achievement});
        doUnlockAchievement(achievement);
    }

    // Opens the dashboard on `page` ("leaderboards", or "highscore" with `board`).
    void openDashboard(std::string_view page, std::string_view board = {}) {
        notify({.op = "dashboard", .board = board, .page = page});
        if (!active()) return;
        doOpenDashboard(page, board);
        if (dashboard_) dashboard_(DashboardRequest{std::string(page), std::string(board)});
    }

    // True once started; a service not started ignores calls.
    virtual bool active() const = 0;
    // Best score per board, ordered by board name.
    virtual std::vector<BoardBest> bestScores() const = 0;
    // Unlocked achievements, in the order they were unlocked.
    virtual std::vector<std::string> unlockedAchievements() const = 0;

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    void setDashboardHandler(DashboardHandler handler) { dashboard_ = std::move(handler); }

protected:
    virtual void doStart(std::string_view key, std::string_view secret, std::string_view displayName,
                         std::string_view appId) = 0;
    virtual void doPostScore(std::string_view board, std::int64_t score, std::string_view displayText) = 0;
    virtual void doUnlockAchievement(std::string_view achievement) = 0;
    // Before the handler draws it (recorders note the request here).
    virtual void doOpenDashboard(std::string_view /*page*/, std::string_view /*board*/) {}

private:
    void notify(const LeaderboardCall& call) const {
        if (observer_) {
            observer_(call);
        }
    }

    Observer observer_;
    DashboardHandler dashboard_;
};

}  // namespace nz::platform::services
