// Leaderboard stand-in on SQLite: "leaderboard.sqlite" in the documents
// folder keeps the best score per board and the unlocked achievements across
// runs. It needs no account: a start opens it. Boards come in the order of
// their names, shorter first, so "Levels 9-10" precedes "Levels 11-12".
// Every statement is prepared with bound parameters.
//
// A post never waits for the file: what the session posts is kept here and
// written when the file is free, at that post or a later one (and once more,
// briefly, when the run ends). A file that is not a database is moved aside
// and a new one made; anything but a plain file in its place is left alone.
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
    // A damaged file is kept beside the new one under its name and this.
    static constexpr std::string_view kDamagedSuffix = ".damaged";
    // How long the run's end may wait for the file to write what is left.
    static constexpr int kLastWriteWaitMs = 1000;

    SqliteLeaderboard(std::filesystem::path documents, ConsoleSink console);
    ~SqliteLeaderboard() override;
    SqliteLeaderboard(const SqliteLeaderboard&) = delete;
    SqliteLeaderboard& operator=(const SqliteLeaderboard&) = delete;

    bool active() const override { return started_; }
    // The file's, with what this run posted and could not write yet.
    std::vector<BoardBest> bestScores() const override;
    std::vector<std::string> unlockedAchievements() const override;

    // True while some of this run's scores or achievements are not in the file.
    bool waiting() const { return !scores_.empty() || !achievements_.empty(); }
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

    // Opens the file once it can be, waiting up to busyWaitMs (ms) for another
    // program's lock; false while it cannot.
    bool open(int busyWaitMs);
    // Opens and reads the schema, waiting up to busyWaitMs (ms) for a lock:
    // SQLITE_OK, or the code and its message.
    int openFile(Db& db, std::string& error, int busyWaitMs) const;
    // Moves a damaged file (and its journal) aside; the name it got, or empty.
    std::filesystem::path moveAside() const;
    // Opens the file if need be and writes what waits in one transaction,
    // waiting up to busyWaitMs (ms) in all; nothing waits when it succeeds.
    void write(int busyWaitMs);
    void report(std::string_view what) const;
    // The line on why the file cannot be used, once a run.
    void reportOnce(std::string_view what);

    std::filesystem::path documents_;
    ConsoleSink console_;
    Db db_;
    bool started_ = false;
    bool reported_ = false;
    std::vector<BoardBest> scores_;         // the lowest per board of what waits
    std::vector<std::string> achievements_;  // in the order they were unlocked
};

}  // namespace nz::platform::services
