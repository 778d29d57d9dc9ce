// The foundation's start-up steps: device set-up, load-time values, the one
// seeding of the random generator, the reset of saved files and the start of
// the analytics and leaderboard services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "foundation/settings.h"
#include "foundation_support.h"
#include "platform/services/recording/recording_analytics.h"
#include "platform/services/recording/recording_leaderboard.h"

namespace nz::foundation {
namespace {

using testing::TestGame;
namespace fs = std::filesystem;

// Each test builds a TestGame from a set of options, which puts a Foundation on a headless
// harness, and then reads the outcome back through the runtime, the value store, the secret store
// or a recording service. Options that are left out keep their defaults, so a test names just the
// setting it is about. Console text is checked word for word: newLines() hands over what was
// printed since it was last called. The last test builds no game and holds the example deployment
// file against deploySchema().
TEST(StartUp, PreparesTheDeviceAndTakesTheLoadTimeValues) {
    struct Case {
        std::string environment;
        bool simulator;
    };
    // The environment name is compared whole and with its case, so "Simulator" with a capital
    // letter counts as a device.
    for (const Case& c : {Case{"simulator", true}, Case{"device", false}, Case{"Simulator", false}}) {
        TestGame game({.environment = c.environment});
        EXPECT_EQ(game.foundation->loadTimeValues().isSimulator, c.simulator) << c.environment;
        // Nothing is called on the foundation after it is built, so these values must be in place
        // when its constructor returns.
        EXPECT_FALSE(game.runtime().system().idleTimer());
        EXPECT_EQ(game.foundation->loadTimeValues().contentWidth, 320);
        EXPECT_EQ(game.foundation->loadTimeValues().centerY, 240);
    }
}

TEST(StartUp, SeedsTheRandomGeneratorOnceWithTheRunsSeed) {
    // Each call builds a game of its own, so these are the first eight draws after start-up. A
    // number drawn during start-up would shift the sequence and fail the comparison below.
    auto draws = [](std::uint64_t seed) {
        TestGame game({.harness = {.seed = seed}});
        EXPECT_EQ(game.runtime().seed(), seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(game.foundation->random().integer(1, 1000));
        return out;
    };
    // A bare Random with the same seed supplies the expected sequence, so no drawn numbers are
    // written into the test.
    Random expected(1'700'000'000);
    std::vector<int> seeded;
    for (int i = 0; i < 8; ++i) seeded.push_back(expected.integer(1, 1000));
    EXPECT_EQ(draws(1'700'000'000), seeded);
    // The neighbouring seed must give other numbers, which shows that the seed reaches the
    // generator.
    EXPECT_NE(draws(1'700'000'001), seeded);
}

struct ResetTest : ::testing::Test {
    // Gives 108 names: eight single files and two for each of 50 levels. The 50 has to match the
    // level count that the tests pass to resetSavedFiles().
    static std::vector<std::string> savedNames() {
        std::vector<std::string> names = {"levels.dat", "help.dat", "bestscore.dat", "tips.dat", "music.dat",
                                          "sfx.dat",    "share.dat", "achievement.dat"};
        for (int n = 1; n <= 50; ++n) {
            names.push_back("level" + std::to_string(n) + ".bestscore.dat");
            names.push_back("level" + std::to_string(n) + ".timepenalty.dat");
        }
        return names;
    }
};

TEST_F(ResetTest, WipesProgressChoicesAndTwitterAccessButNotTheLastShape) {
    // Without RESET the call below would leave the files alone, as the next test shows.
    TestGame game({.debug = {.RESET = true}});
    for (const auto& name : savedNames()) game.foundation->store().saveValue(name, "1");
    game.foundation->store().saveValue("shape.dat", "heart");
    game.foundation->store().saveValue("level51.bestscore.dat", "9");  // beyond the level count
    game.secrets.write("twittertoken.dat", "t");
    game.secrets.write("twittersecret.dat", "s");
    // Drops the lines printed so far, so that the comparison below sees the output of the reset
    // alone.
    game.newLines();

    game.foundation->resetSavedFiles(50);
    // One line stands for the whole reset, although 108 files and two secrets go.
    EXPECT_EQ(game.newLines(), std::vector<std::string>{"file removed"});
    for (const auto& name : savedNames()) EXPECT_FALSE(fs::exists(game.harness.documentsDir() / name)) << name;
    EXPECT_EQ(game.foundation->store().loadValue("shape.dat"), "heart");
    EXPECT_EQ(game.foundation->store().loadValue("level51.bestscore.dat"), "9");
    EXPECT_TRUE(game.secrets.values().empty());
}

TEST_F(ResetTest, WithNothingSavedReportsOnceAndWithResetOffTouchesNothing) {
    TestGame fresh({.debug = {.RESET = true}});
    fresh.foundation->resetSavedFiles(50);
    // All the files are missing, yet just one line appears, and it names levels.dat.
    EXPECT_EQ(fresh.newLines(), std::vector<std::string>{"file does not exist " +
                                                         (fresh.harness.documentsDir() / "levels.dat").string() +
                                                         ": No such file or directory"});

    // Default options leave RESET off, so the same call must change neither the folder nor the
    // console.
    TestGame off;
    off.foundation->store().saveValue("levels.dat", "1,0");
    off.foundation->resetSavedFiles(50);
    EXPECT_EQ(off.foundation->store().loadValue("levels.dat"), "1,0");
    EXPECT_TRUE(off.newLines().empty());
}

TEST(StartUp, StartsAnalyticsAndTheLeaderboardByTheirSwitches) {
    struct Case {
        std::string platform;
        bool leaderboard;
    };
    for (const Case& c : {Case{"Linux", true}, Case{"Android", false}}) {
        SCOPED_TRACE(c.platform);
        auto deploy = testing::testDeployment();
        // Both values go into the deployment before the game is built, because the game receives
        // it as a construction option.
        deploy.set("FLURRY_APP_KEY", "FLURRYKEY");
        deploy.set("OPENFEINT_APP_ID", "123456");
        TestGame game({.harness = {.platformName = c.platform}, .deploy = deploy});
        platform::services::RecordingAnalytics analytics;
        platform::services::RecordingLeaderboard leaderboard;
        game.foundation->startAnalytics(&analytics);
        game.foundation->startLeaderboard(&leaderboard);
        EXPECT_TRUE(analytics.started());
        EXPECT_EQ(analytics.appKey(), "FLURRYKEY");
        // True when exactly one side holds: with the leaderboard off the service must not receive
        // a single call, while analytics start on both platforms.
        EXPECT_EQ(leaderboard.calls().empty(), !c.leaderboard);
        if (c.leaderboard) {
            EXPECT_EQ(leaderboard.startedName(), "NIMBET ZINDLES");
            EXPECT_EQ(leaderboard.startedId(), "123456");
        }
    }
}

TEST(StartUp, TheExampleDeploymentFileListsEveryKeyTheGameReadsEmpty) {
    const fs::path example = fs::path(NZ_SOURCE_DIR) / "config" / "deploy.example.toml";
    std::ifstream in(example);
    ASSERT_TRUE(in) << example;
    std::stringstream text;
    text << in.rdbuf();

    std::vector<std::string> lines;
    // Parsing and the check against the schema report to this one sink, so a complaint from either
    // step fails the test.
    const auto sink = [&lines](std::string_view line) { lines.emplace_back(line); };
    const auto config = platform::services::DeployConfig::parse(text.str(), "deploy.example.toml", sink)
                            .keeping(deploySchema(), sink);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
    for (const auto& keys : {deploySchema().texts, deploySchema().lists}) {
        for (const auto key : keys) {
            // The key must start a line, so it cannot match as the tail of a longer key. One space
            // stands on each side of the equals sign and a line end must follow the value, as in
            // GAME_URL = "".
            const std::regex line("(^|\\n)" + std::string(key) + " = (\"\"|\\[\\])\\n");
            EXPECT_TRUE(std::regex_search(text.str(), line)) << key;
            // An entry with an empty value counts as not set, so a copy of the example file
            // configures nothing.
            EXPECT_FALSE(config.has(key)) << key;
        }
    }
}

}  // namespace
}  // namespace nz::foundation
