// SQLite-backed leaderboard. A database that cannot be opened or is not a
// database reports once and the run goes on with an empty one in memory; the
// file on disk is left as it was.
#include "platform/services/sqlite/sqlite_leaderboard.h"

#include <sqlite3.h>

namespace nz::platform::services {
namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT PRIMARY KEY, score INTEGER NOT NULL, text TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " id TEXT PRIMARY KEY, seq INTEGER NOT NULL);";

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string{} : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

}  // namespace

void SqliteLeaderboard::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteLeaderboard::SqliteLeaderboard(std::filesystem::path documents, ConsoleSink console)
    : documents_(std::move(documents)), console_(std::move(console)) {}

SqliteLeaderboard::~SqliteLeaderboard() = default;

void SqliteLeaderboard::report(std::string_view what) const {
    say(console_, "leaderboard: " + std::string(what));
}

SqliteLeaderboard::Db SqliteLeaderboard::openFile(std::string& error) const {
    sqlite3* raw = nullptr;
    const std::string path = file().string();
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), 1000);
    // The schema is the first read of the file, so a file that is not a
    // database shows here.
    if (sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        return nullptr;
    }
    return db;
}

// The board lives on this machine: the remote account's key, secret, name
// and id open nothing here and are kept nowhere.
void SqliteLeaderboard::doStart(std::string_view, std::string_view, std::string_view, std::string_view) {
    if (db_) {
        return;
    }
    std::string error;
    db_ = openFile(error);
    if (db_) {
        return;
    }
    report("cannot use " + file().string() + " (" + error + "); scores are kept for this run only");
    sqlite3* raw = nullptr;
    sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db memory(raw);
    if (memory && sqlite3_exec(memory.get(), kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        db_ = std::move(memory);
        inMemory_ = true;
    }
}

void SqliteLeaderboard::doPostScore(std::string_view board, std::int64_t score, std::string_view displayText) {
    if (!db_) {
        return;
    }
    // Lower is better: an equal or worse score leaves the board as it is.
    const auto statement = prepare(db_.get(),
                                   "INSERT INTO scores (board, score, text) VALUES (?1, ?2, ?3) "
                                   "ON CONFLICT (board) DO UPDATE SET score = excluded.score, text = excluded.text "
                                   "WHERE excluded.score < scores.score");
    if (!statement || !bindText(statement.get(), 1, board) ||
        sqlite3_bind_int64(statement.get(), 2, score) != SQLITE_OK ||
        !bindText(statement.get(), 3, displayText) || sqlite3_step(statement.get()) != SQLITE_DONE) {
        report(std::string("posting a score failed (") + sqlite3_errmsg(db_.get()) + ")");
    }
}

void SqliteLeaderboard::doUnlockAchievement(std::string_view achievement) {
    if (!db_) {
        return;
    }
    const auto statement = prepare(db_.get(),
                                   "INSERT OR IGNORE INTO achievements (id, seq) "
                                   "VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM achievements))");
    if (!statement || !bindText(statement.get(), 1, achievement) || sqlite3_step(statement.get()) != SQLITE_DONE) {
        report(std::string("unlocking an achievement failed (") + sqlite3_errmsg(db_.get()) + ")");
    }
}

std::vector<BoardBest> SqliteLeaderboard::bestScores() const {
    std::vector<BoardBest> out;
    if (!db_) {
        return out;
    }
    const auto statement = prepare(db_.get(), "SELECT board, score, text FROM scores ORDER BY length(board), board");
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        out.push_back({columnText(statement.get(), 0), sqlite3_column_int64(statement.get(), 1),
                       columnText(statement.get(), 2)});
    }
    return out;
}

std::vector<std::string> SqliteLeaderboard::unlockedAchievements() const {
    std::vector<std::string> out;
    if (!db_) {
        return out;
    }
    const auto statement = prepare(db_.get(), "SELECT id FROM achievements ORDER BY seq");
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        out.push_back(columnText(statement.get(), 0));
    }
    return out;
}

}  // namespace nz::platform::services
