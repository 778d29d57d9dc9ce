// SQLite-backed leaderboard. The file is used with no busy wait: a post that
// finds it locked keeps its score for the next post, so no frame waits on
// another program; a file that is not a database is moved aside.
#include "platform/services/sqlite/sqlite_leaderboard.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/storage/file_lock.h"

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

// SQLite's length() of a text: its characters, not its bytes.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "ORDER BY length(board), board": shorter names first, then byte by byte.
bool boardOrder(const BoardBest& a, const BoardBest& b) {
    const auto la = characters(a.board), lb = characters(b.board);
    return la != lb ? la < lb : a.board < b.board;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void SqliteLeaderboard::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteLeaderboard::SqliteLeaderboard(std::filesystem::path documents, ConsoleSink console)
    : documents_(std::move(documents)), console_(std::move(console)) {}

// The run is over and no frame waits: what is left may wait a little for the file.
SqliteLeaderboard::~SqliteLeaderboard() {
    write(kLastWriteWaitMs);
    if (waiting()) {
        report(std::to_string(scores_.size() + achievements_.size()) +
               " scores and achievements of this run could not be written to " + file().string());
    }
}

void SqliteLeaderboard::report(std::string_view what) const {
    say(console_, "leaderboard: " + std::string(what));
}

void SqliteLeaderboard::reportOnce(std::string_view what) {
    if (reported_) return;
    reported_ = true;
    report(what);
}

int SqliteLeaderboard::openFile(Db& db, std::string& error, int busyWaitMs) const {
    sqlite3* raw = nullptr;
    const std::string path = file().string();
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db.reset(raw);
    if (rc != SQLITE_OK) {
        error = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db.reset();
        return rc;
    }
    // The schema is the first read of the file, so a file that is not a
    // database, or one another program holds, shows here.
    sqlite3_busy_timeout(db.get(), busyWaitMs);
    rc = sqlite3_exec(db.get(), kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        db.reset();
        return rc;
    }
    // Never wait for another program inside a frame.
    sqlite3_busy_timeout(db.get(), 0);
    return rc;
}

std::filesystem::path SqliteLeaderboard::moveAside() const {
    const std::string path = file().string();
    for (int n = 1; n < 100; ++n) {
        std::string kept = path + std::string(kDamagedSuffix);
        if (n > 1) kept.append(1, '-').append(std::to_string(n));
        if (exists(kept)) continue;
        if (std::rename(path.c_str(), kept.c_str()) != 0) return {};
        // A journal left beside it belongs to the damaged file, never to the new one.
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (exists(path + side)) std::rename((path + side).c_str(), (kept + side).c_str());
        return kept;
    }
    return {};
}

bool SqliteLeaderboard::open(int busyWaitMs) {
    if (db_) return true;
    const std::string path = file().string();
    // SQLite would read a pipe for ever and write into a device.
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        reportOnce(path + " is not a plain file; it is left alone and this run's scores are kept in memory");
        return false;
    }
    Db db;
    std::string error;
    int rc = openFile(db, error, busyWaitMs);
    if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
        // Another copy of the game may be replacing it too: holding the
        // documents folder's lock, look again before moving anything. While
        // another holds it, the next post looks again.
        const auto lock =
            storage::FileLock::acquire(documents_ / storage::kDocumentsLockName, std::chrono::milliseconds(0));
        if (lock.state() == storage::FileLock::State::Busy) return false;
        rc = openFile(db, error, busyWaitMs);
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) {
            const auto kept = moveAside();
            if (kept.empty()) {
                reportOnce(path + " is damaged (" + error +
                           ") and cannot be moved aside; this run's scores are kept in memory");
                return false;
            }
            report(path + " is damaged (" + error + "); it is kept as " + kept.filename().string() +
                   " and a new board is started");
            rc = openFile(db, error, busyWaitMs);
        }
    }
    if (rc == SQLITE_OK) {
        db_ = std::move(db);
        return true;
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        reportOnce(path + " is in use by another program; this run's scores wait and are written when it is free");
    } else {
        reportOnce("cannot use " + path + " (" + error +
                   "); this run's scores are kept in memory and it is tried again at the next post");
    }
    return false;
}

void SqliteLeaderboard::write(int busyWaitMs) {
    if (!waiting()) return;
    // One wait for the whole write: what the open took leaves the rest.
    const auto started = std::chrono::steady_clock::now();
    if (!open(busyWaitMs)) return;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    sqlite3* db = db_.get();
    sqlite3_busy_timeout(db, std::max(0, busyWaitMs - static_cast<int>(spent.count())));
    // Lower is better: an equal or worse score leaves the board as it is.
    const auto post = prepare(db,
                              "INSERT INTO scores (board, score, text) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT (board) DO UPDATE SET score = excluded.score, text = excluded.text "
                              "WHERE excluded.score < scores.score");
    const auto unlock = prepare(db,
                                "INSERT OR IGNORE INTO achievements (id, seq) "
                                "VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM achievements))");
    bool ok = post && unlock && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < scores_.size(); ++i) {
        const auto& s = scores_[i];
        ok = sqlite3_reset(post.get()) == SQLITE_OK && bindText(post.get(), 1, s.board) &&
             sqlite3_bind_int64(post.get(), 2, s.score) == SQLITE_OK && bindText(post.get(), 3, s.text) &&
             sqlite3_step(post.get()) == SQLITE_DONE;
    }
    for (std::size_t i = 0; ok && i < achievements_.size(); ++i) {
        ok = sqlite3_reset(unlock.get()) == SQLITE_OK && bindText(unlock.get(), 1, achievements_[i]) &&
             sqlite3_step(unlock.get()) == SQLITE_DONE;
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        scores_.clear();
        achievements_.clear();
    } else {
        const int rc = sqlite3_errcode(db);
        const std::string error = sqlite3_errmsg(db);
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // Busy is another copy at work: the next post tries again, quietly.
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            reportOnce("writing to " + file().string() + " failed (" + error + "); this run's scores wait for the next post");
    }
    sqlite3_busy_timeout(db, 0);
}

// The board lives on this machine: the remote account's key, secret, name
// and id open nothing here and are kept nowhere.
void SqliteLeaderboard::doStart(std::string_view, std::string_view, std::string_view, std::string_view) {
    if (started_) return;
    started_ = true;
    open(0);
}

void SqliteLeaderboard::doPostScore(std::string_view board, std::int64_t score, std::string_view displayText) {
    if (!started_) return;
    const auto it = std::find_if(scores_.begin(), scores_.end(), [&](const BoardBest& b) { return b.board == board; });
    if (it == scores_.end()) {
        scores_.push_back({std::string(board), score, std::string(displayText)});
    } else if (score < it->score) {
        it->score = score;
        it->text = std::string(displayText);
    }
    write(0);
}

void SqliteLeaderboard::doUnlockAchievement(std::string_view achievement) {
    if (!started_) return;
    if (std::find(achievements_.begin(), achievements_.end(), achievement) == achievements_.end())
        achievements_.emplace_back(achievement);
    write(0);
}

std::vector<BoardBest> SqliteLeaderboard::bestScores() const {
    std::vector<BoardBest> out;
    const auto statement = db_ ? prepare(db_.get(), "SELECT board, score, text FROM scores") : nullptr;
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        out.push_back({columnText(statement.get(), 0), sqlite3_column_int64(statement.get(), 1),
                       columnText(statement.get(), 2)});
    }
    for (const auto& waiting : scores_) {
        const auto it =
            std::find_if(out.begin(), out.end(), [&](const BoardBest& b) { return b.board == waiting.board; });
        if (it == out.end()) out.push_back(waiting);
        else if (waiting.score < it->score) *it = waiting;
    }
    std::sort(out.begin(), out.end(), boardOrder);
    return out;
}

std::vector<std::string> SqliteLeaderboard::unlockedAchievements() const {
    std::vector<std::string> out;
    const auto statement = db_ ? prepare(db_.get(), "SELECT id FROM achievements ORDER BY seq") : nullptr;
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
        out.push_back(columnText(statement.get(), 0));
    }
    for (const auto& waiting : achievements_)
        if (std::find(out.begin(), out.end(), waiting) == out.end()) out.push_back(waiting);
    return out;
}

}  // namespace nz::platform::services
