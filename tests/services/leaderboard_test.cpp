// The leaderboard as the game relies on it: the lowest time per board, an
// achievement unlocked once, both kept across a restart; no account values
// needed; a damaged or locked database never stops the run nor loses its scores.
#include "platform/services/recording/recording_leaderboard.h"
#include "platform/services/sqlite/sqlite_leaderboard.h"

#include "services_support.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

void startWithKeys(Leaderboard& board) { board.start("key", "secret", "NIMBET ZINDLES", "123456"); }

struct Post {
    std::string board;
    std::int64_t score;
    std::string text;
};

// Both implementations must keep the same rules, or tests on the recorder
// would prove nothing about a real run.
template <typename T>
class BestScores : public ::testing::Test {};
struct SqliteFixture {
    TempDir documents;
    SqliteLeaderboard board{documents.path(), {}};
};
struct RecordingFixture {
    RecordingLeaderboard board;
};
using Implementations = ::testing::Types<SqliteFixture, RecordingFixture>;
TYPED_TEST_SUITE(BestScores, Implementations);

TYPED_TEST(BestScores, EachBoardKeepsItsLowestTime) {
    TypeParam fixture;
    startWithKeys(fixture.board);
    const Post posts[] = {
        {"100001", 83, "01:23"},
        {"100001", 95, "01:35"},  // worse: ignored
        {"100002", 30, "00:30"},
        {"100001", 61, "01:01"},  // better: replaces time and text
        {"100001", 61, "again"},  // equal: the first text stays
        {"100003", 0, "00:00"},   // a win under a second is still a time
        {"100003", 5, "00:05"},
        {"x'); DROP TABLE scores; --", 7, "it's \"quoted\""},  // names are data, never SQL
    };
    for (const auto& post : posts) {
        fixture.board.postScore(post.board, post.score, post.text);
    }
    const std::vector<BoardBest> expected = {
        {"100001", 61, "01:01"},
        {"100002", 30, "00:30"},
        {"100003", 0, "00:00"},
        {"x'); DROP TABLE scores; --", 7, "it's \"quoted\""},
    };
    EXPECT_EQ(fixture.board.bestScores(), expected);
}

TYPED_TEST(BestScores, AnAchievementUnlocksOnceInOrder) {
    TypeParam fixture;
    startWithKeys(fixture.board);
    for (const auto* id : {"200006", "200010", "200006", "200015", "200010"}) {
        fixture.board.unlockAchievement(id);
    }
    EXPECT_EQ(fixture.board.unlockedAchievements(), (std::vector<std::string>{"200006", "200010", "200015"}));
}

TEST(SqliteLeaderboard, SurvivesARestart) {
    TempDir documents;
    {
        SqliteLeaderboard first(documents.path(), {});
        startWithKeys(first);
        first.postScore("100001", 83, "01:23");
        first.unlockAchievement("200006");
    }
    ConsoleRecorder console;
    SqliteLeaderboard second(documents.path(), console.sink());
    startWithKeys(second);
    EXPECT_EQ(second.bestScores(), (std::vector<BoardBest>{{"100001", 83, "01:23"}}));
    second.postScore("100001", 90, "01:30");  // the stored best still wins
    second.unlockAchievement("200006");
    second.unlockAchievement("200010");
    EXPECT_EQ(second.bestScores(), (std::vector<BoardBest>{{"100001", 83, "01:23"}}));
    EXPECT_EQ(second.unlockedAchievements(), (std::vector<std::string>{"200006", "200010"}));
    EXPECT_TRUE(console.lines.empty());
}

TEST(SqliteLeaderboard, KeptOnThisMachineItNeedsNoAccountValues) {
    const std::string_view starts[][4] = {
        {"", "", "NIMBET ZINDLES", ""},
        {"key", "", "NAME", "123456"},
        {"", "", "", ""},
    };
    for (const auto& s : starts) {
        TempDir documents;
        ConsoleRecorder console;
        std::vector<std::string> ops;
        int dashboards = 0;
        SqliteLeaderboard board(documents.path(), console.sink());
        board.setObserver([&ops](const LeaderboardCall& call) { ops.emplace_back(call.op); });
        board.setDashboardHandler([&dashboards](const DashboardRequest&) { ++dashboards; });

        board.start(s[0], s[1], s[2], s[3]);
        board.postScore("Levels 11-12", 10, "00:10");
        board.postScore("Levels 9-10", 12, "00:12");
        board.unlockAchievement("Achievement 1");
        board.openDashboard(kDashboardLeaderboards);

        EXPECT_TRUE(board.active());
        EXPECT_EQ(board.bestScores(), (std::vector<BoardBest>{{"Levels 9-10", 12, "00:12"},
                                                              {"Levels 11-12", 10, "00:10"}}));
        EXPECT_EQ(board.unlockedAchievements(), (std::vector<std::string>{"Achievement 1"}));
        EXPECT_EQ(dashboards, 1);
        EXPECT_TRUE(std::filesystem::exists(documents.path() / "leaderboard.sqlite"));
        EXPECT_EQ(ops, (std::vector<std::string>{"start", "post", "post", "unlock", "dashboard"}));
        EXPECT_TRUE(console.lines.empty());
    }
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A damaged database is moved aside, kept under a name that says so, and a
// new one made; a pipe, a device or a folder in its place is left alone,
// and the run keeps its scores in memory. Each says so in one line.
TEST(SqliteLeaderboard, WhatStandsInTheFilesPlace) {
    std::string junk(4096, '\0');
    std::uint32_t seed = 12345;
    for (auto& c : junk) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        std::string keptAs;  // empty: left alone
        std::string line;
    };
    const Case cases[] = {
        {"random bytes", [&](const fs::path& file) { std::ofstream(file, std::ios::binary) << junk; },
         "leaderboard.sqlite.damaged", "; it is kept as leaderboard.sqlite.damaged and a new board is started"},
        {"random bytes beside an older damaged one",
         [&](const fs::path& file) {
             std::ofstream(file, std::ios::binary) << junk;
             std::ofstream(file.string() + ".damaged") << "older";
         },
         "leaderboard.sqlite.damaged-2", "; it is kept as leaderboard.sqlite.damaged-2 and a new board is started"},
        {"pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "",
         "is not a plain file; it is left alone"},
        {"link to a device", [](const fs::path& file) { fs::create_symlink("/dev/null", file); }, "",
         "is not a plain file; it is left alone"},
        {"folder", [](const fs::path& file) { fs::create_directory(file); }, "", "is not a plain file; it is left alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir documents;
        const auto file = documents.path() / "leaderboard.sqlite";
        c.make(file);
        const auto type = fs::symlink_status(file).type();
        ConsoleRecorder console;
        {
            SqliteLeaderboard board(documents.path(), console.sink());
            startWithKeys(board);
            board.postScore("100001", 42, "00:42");
            EXPECT_TRUE(board.active());
            EXPECT_EQ(board.bestScores(), (std::vector<BoardBest>{{"100001", 42, "00:42"}}));
            ASSERT_EQ(console.lines.size(), 1u);
            EXPECT_TRUE(console.saw(c.line)) << console.lines[0];
            EXPECT_EQ(board.waiting(), c.keptAs.empty());
        }
        if (c.keptAs.empty()) {
            EXPECT_EQ(fs::symlink_status(file).type(), type);
            continue;
        }
        EXPECT_EQ(contentOf(documents.path() / c.keptAs), junk);
        if (c.keptAs != "leaderboard.sqlite.damaged") {
            EXPECT_EQ(contentOf(file.string() + ".damaged"), "older");
        }
        SqliteLeaderboard again(documents.path(), console.sink());
        startWithKeys(again);
        EXPECT_EQ(again.bestScores(), (std::vector<BoardBest>{{"100001", 42, "00:42"}}));
        EXPECT_EQ(console.lines.size(), 1u);
    }
}

// Another program holding the database never holds a post: the run keeps
// what it posts and writes it all at the first post that finds the file free,
// or at its end, which waits a while for it, whether the lock was there at the
// start or came later. A file held past that wait says what was lost.
TEST(SqliteLeaderboard, ALockedFileNeverHoldsAPostAndGetsTheRunsScoresOnceFree) {
    enum class Freed { AtALaterPost, WhileTheEndWaits, Never };
    struct Case {
        const char* what;
        bool lockedAtStart;
        Freed freed;
        const char* line;  // at the start; empty: none
    };
    const Case cases[] = {
        {"locked at the start", true, Freed::AtALaterPost, "is in use by another program"},
        {"locked at a post", false, Freed::AtALaterPost, ""},
        {"locked at the start until the run ends", true, Freed::WhileTheEndWaits, "is in use by another program"},
        {"locked at a post until the run ends", false, Freed::WhileTheEndWaits, ""},
        {"locked from a post on", false, Freed::Never, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir documents;
        const auto file = documents.path() / "leaderboard.sqlite";
        {
            SqliteLeaderboard before(documents.path(), {});
            startWithKeys(before);
            before.postScore("board1", 50, "00:50");
        }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> holder(raw, sqlite3_close);
        const auto lock = [&] { ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK); };
        std::atomic<int> released = SQLITE_ERROR;
        const auto release = [&] { released = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr); };
        ConsoleRecorder console;
        {
            // Declared before the board, so it is joined after the board's end.
            std::jthread releaser;
            SqliteLeaderboard board(documents.path(), console.sink());
            if (c.lockedAtStart) lock();
            startWithKeys(board);
            if (!c.lockedAtStart) lock();
            board.postScore("board2", 30, "00:30");
            board.unlockAchievement("ach1");
            EXPECT_TRUE(board.waiting());
            EXPECT_EQ(board.unlockedAchievements(), std::vector<std::string>{"ach1"});
            if (*c.line == '\0') {
                EXPECT_TRUE(console.lines.empty());
            } else {
                ASSERT_EQ(console.lines.size(), 1u);
                EXPECT_TRUE(console.saw(c.line)) << console.lines[0];
            }
            if (c.freed == Freed::AtALaterPost) {
                release();
                board.postScore("board3", 20, "00:20");
                EXPECT_FALSE(board.waiting());
            } else if (c.freed == Freed::WhileTheEndWaits) {
                // Well inside the end's wait, and long after its first try.
                releaser = std::jthread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    release();
                });
            }
        }
        if (c.freed == Freed::Never) {
            EXPECT_TRUE(console.saw("2 scores and achievements of this run could not be written to " + file.string()));
            release();
        } else {
            EXPECT_FALSE(console.saw("could not be written"));
        }
        EXPECT_EQ(released, SQLITE_OK);
        SqliteLeaderboard after(documents.path(), {});
        startWithKeys(after);
        std::vector<BoardBest> expected = {{"board1", 50, "00:50"}};
        if (c.freed != Freed::Never) expected.push_back({"board2", 30, "00:30"});
        if (c.freed == Freed::AtALaterPost) expected.push_back({"board3", 20, "00:20"});
        EXPECT_EQ(after.bestScores(), expected);
        EXPECT_EQ(after.unlockedAchievements(),
                  c.freed == Freed::Never ? std::vector<std::string>{} : std::vector<std::string>{"ach1"});
    }
}

TEST(Leaderboard, DashboardRequestsReachTheHandlerAndTheObserver) {
    RecordingLeaderboard board;
    std::vector<std::pair<std::string, std::string>> observed;
    board.setObserver([&observed](const LeaderboardCall& call) {
        if (call.op == "dashboard") {
            observed.emplace_back(call.page, call.board);
        }
    });
    board.openDashboard(kDashboardLeaderboards);
    board.openDashboard(kDashboardHighscore, "100004");
    board.openDashboard(kDashboardHighscore, "100004");  // the button opens it on every release

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"leaderboards", ""}, {"highscore", "100004"}, {"highscore", "100004"}};
    EXPECT_EQ(observed, expected);
    ASSERT_EQ(board.calls().size(), 3u);
    EXPECT_EQ(board.calls()[1], (RecordingLeaderboard::Call{.op = "dashboard", .board = "100004", .page = "highscore"}));
}

}  // namespace
}  // namespace nz::platform::services
