// The leaderboard as the game relies on it: the lowest time per board, an
// achievement unlocked once, both kept across a restart; no account values
// needed; a damaged database never stops the run.
#include "platform/services/recording/recording_leaderboard.h"
#include "platform/services/sqlite/sqlite_leaderboard.h"

#include "services_support.h"

#include <fstream>
#include <sstream>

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

TEST(SqliteLeaderboard, ADamagedFileFallsBackToMemoryAndIsLeftAlone) {
    TempDir documents;
    const auto file = documents.path() / "leaderboard.sqlite";
    const std::string junk(4096, 'z');
    std::ofstream(file, std::ios::binary) << junk;

    ConsoleRecorder console;
    SqliteLeaderboard board(documents.path(), console.sink());
    startWithKeys(board);
    board.postScore("100001", 42, "00:42");

    EXPECT_TRUE(board.active());
    EXPECT_TRUE(board.inMemory());
    EXPECT_EQ(board.bestScores(), (std::vector<BoardBest>{{"100001", 42, "00:42"}}));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(console.saw("kept for this run only"));
    std::ifstream in(file, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), junk);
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
