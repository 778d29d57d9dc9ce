// Leaderboard stand-in on SQLite: "leaderboard.sqlite" in the documents
// folder keeps the best score per board and the unlocked achievements across
// runs. It needs no account: a start always opens it. Boards come in the
// order of their names, shorter first, so "Levels 9-10" precedes "Levels 11-12".
// Every statement is prepared with bound parameters.
#pragma once

#include "platform/services/console_sink.h"
#include "platform/services/leaderboard.h"

#include <filesystem>
#include <memory>

struct sqlite3;

namespace nz::platform::services {

class SqliteLeaderboard final : public Leaderboard {
public:
    static constexpr std::string_view kFileName = "leaderboard.sqlite";

    SqliteLeaderboard(std::filesystem::path documents, ConsoleSink console);
    ~SqliteLeaderboard() override;
    SqliteLeaderboard(const SqliteLeaderboard&) = delete;
    SqliteLeaderboard& operator=(const SqliteLeaderboard&) = delete;

    bool active() const override { return db_ != nullptr; }
    std::vector<BoardBest> bestScores() const override;
    std::vector<std::string> unlockedAchievements() const override;

    // True when the database file could not be used and this run keeps its
    // scores in memory only.
    bool inMemory() const { return inMemory_; }
    std::filesystem::path file() const { return documents_ / kFileName; }

protected:
    void doStart(std::string_view key, std::string_view secret, std::string_view displayName,
                 std::string_view appId) override;
    void doPostScore(std::string_view board, std::int64_t score, std::string_view displayText) override;
    void doUnlockAchievement(std::string_view achievement) override;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, Closer>;

    Db openFile(std::string& error) const;
    void report(std::string_view what) const;

    std::filesystem::path documents_;
    ConsoleSink console_;
    Db db_;
    bool inMemory_ = false;
};

}  // namespace nz::platform::services
