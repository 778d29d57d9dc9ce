// Leaderboard for tests: records every call in order and keeps the same
// best-score and unlock-once rules as the real one, in memory. It is active
// from the start so tests need not start it.
#pragma once

#include "platform/services/leaderboard.h"

#include <algorithm>
#include <map>

namespace nz::platform::services {

class RecordingLeaderboard final : public Leaderboard {
public:
    struct Call {
        std::string op;  // "start", "post", "unlock", "dashboard"
        std::string board{};
        std::int64_t score = 0;
        std::string text{};
        std::string achievement{};
        std::string page{};
        friend bool operator==(const Call&, const Call&) = default;
    };

    RecordingLeaderboard() = default;
    RecordingLeaderboard(const RecordingLeaderboard&) = delete;
    RecordingLeaderboard& operator=(const RecordingLeaderboard&) = delete;

    bool active() const override { return true; }
    std::vector<BoardBest> bestScores() const override {
        std::vector<BoardBest> out;
        for (const auto& [board, best] : best_) {
            out.push_back(best);
        }
        // The real board's order: shorter names first, so "Levels 9-10" precedes "Levels 11-12".
        std::stable_sort(out.begin(), out.end(),
                         [](const BoardBest& a, const BoardBest& b) { return a.board.size() < b.board.size(); });
        return out;
    }
    std::vector<std::string> unlockedAchievements() const override { return unlocked_; }

    const std::vector<Call>& calls() const { return calls_; }
    // Display name and id of the start; the key and secret are not kept.
    const std::string& startedName() const { return name_; }
    const std::string& startedId() const { return id_; }

protected:
    void doStart(std::string_view, std::string_view, std::string_view displayName,
                 std::string_view appId) override {
        name_ = std::string(displayName);
        id_ = std::string(appId);
        calls_.push_back({.op = "start"});
    }
    void doPostScore(std::string_view board, std::int64_t score, std::string_view displayText) override {
        calls_.push_back({.op = "post", .board = std::string(board), .score = score, .text = std::string(displayText)});
        const auto it = best_.find(board);
        if (it == best_.end() || score < it->second.score) {
            best_.insert_or_assign(std::string(board), BoardBest{std::string(board), score, std::string(displayText)});
        }
    }
    void doUnlockAchievement(std::string_view achievement) override {
        calls_.push_back({.op = "unlock", .achievement = std::string(achievement)});
        if (std::find(unlocked_.begin(), unlocked_.end(), achievement) == unlocked_.end()) {
            unlocked_.emplace_back(achievement);
        }
    }
    void doOpenDashboard(std::string_view page, std::string_view board) override {
        calls_.push_back({.op = "dashboard", .board = std::string(board), .page = std::string(page)});
    }

private:
    std::vector<Call> calls_;
    std::map<std::string, BoardBest, std::less<>> best_;
    std::vector<std::string> unlocked_;
    std::string name_;
    std::string id_;
};

}  // namespace nz::platform::services
