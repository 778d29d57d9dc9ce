// The settings table and the text table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/i18n.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "platform/services/deploy_config.h"

namespace nz::foundation {
namespace {

using platform::services::DeployConfig;

// The code under test turns names into fixed values: makeSettings() derives a Settings from a
// platform name, a deployment and optional debug switches, and I18n resolves a key in the table of
// its language. Each test builds its own objects, so they share no state. Much of what is checked
// is the fallback: a missing board name gets a local one, an unknown material the default, an
// unknown key itself and an unknown language English.
TEST(Settings, PlatformNameSettlesLeaderboardAndAudioExtension) {
    struct Case {
        std::string platform;
        bool leaderboard;
        std::string click;
    };
    // Platform names are matched with their case, so "android" keeps the leaderboard that
    // "Android" switches off. Of these four names only "iPhone OS" selects the wav sounds.
    const Case cases[] = {
        {"Android", false, "tapsound_ogg.ogg"},
        {"iPhone OS", true, "tapsound_wav.wav"},
        {"Linux", true, "tapsound_ogg.ogg"},
        {"android", true, "tapsound_ogg.ogg"},
    };
    for (const auto& c : cases) {
        const Settings s = makeSettings(c.platform, DeployConfig{});
        EXPECT_EQ(s.LEADERBOARD, c.leaderboard) << c.platform;
        EXPECT_EQ(s.CLICK_SOUND, c.click) << c.platform;
        // Compared with the extension field and not with fixed names, so that the sounds cannot
        // drift apart from it.
        EXPECT_EQ(s.WIN_SOUND, "win" + s.AUDIO_FILE_EXTENSION);
        EXPECT_EQ(s.MENU_BACKGROUND_SOUND, "backgroundsound" + s.AUDIO_FILE_EXTENSION);
    }
}

TEST(Settings, InitialLevelStatesAre122Zeros) {
    const Settings s = makeSettings("Linux", DeployConfig{});
    // 122 digits and the 121 commas between them make 243 characters, so there is no comma at
    // either end.
    EXPECT_EQ(s.INTITIAL_LEVEL_STATES.size(), 243u);
    const auto entries = *explode(",", s.INTITIAL_LEVEL_STATES);
    EXPECT_EQ(entries.size(), 122u);
    // The set folds equal entries together, so a single "0" left in it proves that all the entries
    // are zero.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), std::set<std::string>{"0"});
}

TEST(Settings, DebugSwitchesDefaultOffAndFollowOverrides) {
    const Settings plain = makeSettings("Linux", DeployConfig{});
    EXPECT_FALSE(plain.DEBUG || plain.FPS || plain.RESET || plain.TEST_LEVELS);
    EXPECT_TRUE(plain.ADS && plain.ANALYTICS && plain.NETWORK);
    // Switches not named in the braces keep their default, so turning two on must leave FPS and
    // TEST_LEVELS off.
    const Settings debug = makeSettings("Linux", DeployConfig{}, {.DEBUG = true, .RESET = true});
    EXPECT_TRUE(debug.DEBUG && debug.RESET);
    EXPECT_FALSE(debug.FPS || debug.TEST_LEVELS);
}

TEST(Settings, ServiceValuesComeFromTheDeploymentWithLocalBoardNamesInPlaceOfMissingOnes) {
    const Settings empty = makeSettings("Linux", DeployConfig{});
    EXPECT_TRUE(empty.FLURRY_APP_KEY.empty() && empty.TWITTER_CONSUMER_SECRET.empty() && empty.GAME_URL.empty());
    // Two levels share a board that is named after both: 7 and 8 give one name, and 50 belongs
    // with 49.
    EXPECT_EQ(empty.openfeintLeaderboard(7), "Levels 7-8");
    EXPECT_EQ(empty.openfeintLeaderboard(8), "Levels 7-8");
    EXPECT_EQ(empty.openfeintLeaderboard(50), "Levels 49-50");
    EXPECT_EQ(empty.openfeintAchievement(1), "Achievement 1");
    EXPECT_EQ(empty.openfeintAchievement(10), "Achievement 10");

    DeployConfig deploy;
    deploy.set("TWITTER_CONSUMER_KEY", "ck");
    deploy.set("GAME_URL", "https://game.example/");
    deploy.set("OPENFEINT_ACHIEVEMENT_10", "900010");
    std::vector<std::string> boards;
    for (int level = 1; level <= 50; ++level) {
        // The integer division gives both levels of a pair the same number: 7 and 8 both come to
        // 4, hence 100004. The list still holds one entry for each level, 50 in all.
        boards.push_back(std::to_string(100000 + (level + 1) / 2));
    }
    deploy.setList("OPENFEINT_LEADERBOARDS", boards);
    const Settings s = makeSettings("Linux", deploy);
    EXPECT_EQ(s.TWITTER_CONSUMER_KEY, "ck");
    EXPECT_EQ(s.GAME_URL, "https://game.example/");
    EXPECT_EQ(s.openfeintAchievement(10), "900010");
    // Names are filled in one by one, so setting achievement 10 leaves 9 with its local name.
    EXPECT_EQ(s.openfeintAchievement(9), "Achievement 9");
    // A number past the ten achievements gives an empty name, unlike a level out of range, which
    // gets the first board.
    EXPECT_EQ(s.openfeintAchievement(11), "");
    // k from 1 to 25 covers the pairs 1 and 2 up to 49 and 50, so all 50 levels are compared.
    for (int k = 1; k <= 25; ++k) {
        EXPECT_EQ(s.openfeintLeaderboard(2 * k - 1), s.openfeintLeaderboard(2 * k));
    }
    EXPECT_EQ(s.openfeintLeaderboard(51), boards.front());  // no entry: entry 1
    EXPECT_EQ(s.openfeintLeaderboard(0), boards.front());
}

TEST(Settings, MaterialsHoldThePlayerAndFallBackToDefault) {
    const Settings s = makeSettings("Linux", DeployConfig{});
    EXPECT_EQ(s.MATERIALS.size(), 13u);
    EXPECT_EQ(s.material("player"), (Material{1, 0, 0}));
    EXPECT_EQ(s.material("metal"), (Material{7.85, 0.5, 0.1}));
    // An unknown name raises no error, so a misspelt material shows only as default behaviour.
    EXPECT_EQ(s.material("unobtainium"), s.material("default"));
}

TEST(Lookup, GivesTheTextOrTheKeyItself) {
    const I18n i18n("en_us");
    struct Case {
        std::string key, text;
    };
    // Texts are compared to the last character: the tab after "Tweet Time" and the space after
    // "Best Time This Level:" belong to them. An unknown key comes back unchanged, and so does the
    // empty one.
    const Case cases[] = {
        {"select_shape", "Guess the nimbet shape"},
        {"app_name", "NIMBET ZINDLES"},
        {"tweet_score", "Tweet Time\t"},
        {"best_score", "Best Time This Level: "},
        {"youve_won", "Correct!"},
        {"no_such_key", "no_such_key"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(i18n.lookup(c.key), c.text) << c.key;
    }
}

TEST(Lookup, HelpAndAdviceAreSingleSentencesOfTheRightLength) {
    const I18n i18n("en_us");
    for (const char* key : {"help_text0", "help_text1", "help_text2", "help_text3", "help_text4", "help_text5",
                            "strategy_1", "strategy_2", "strategy_3", "strategy_4"}) {
        const std::string text = i18n.lookup(key);
        SCOPED_TRACE(key);
        // The lower bound also catches a missing entry, because lookup() would then return the
        // key, which has just 10 characters.
        EXPECT_GE(text.size(), 60u);
        EXPECT_LE(text.size(), 130u);
        EXPECT_NE(text.back(), '.');
        EXPECT_EQ(text.find(". "), std::string::npos);  // one sentence
    }
}

TEST(Lookup, EveryKeyOfTheTableIsPresentOnce) {
    const auto table = textTable("en_us");
    // The set holds views and not copies, so the key text must outlive it.
    std::set<std::string_view> keys;
    for (const auto& entry : table) {
        // insert() reports false in second when the key is already there, which is how a duplicate
        // shows.
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
    }
    // This checks one direction only: further keys in the table are no error, but one of these
    // missing is.
    for (const char* key : {"app_name", "app_description", "loading", "level", "help", "about", "options", "on",
                            "in", "off", "share_scores", "show_tips", "sfx", "music", "physics", "by",
                            "all_rights_reserved", "copyright", "tutorial_ready", "best_score", "are_you_sure",
                            "game_end", "yes", "cancel", "start", "next", "score", "just_scored", "install",
                            "facebook_share", "high_scores", "tweet_score", "youve_won", "youve_lost", "select_level",
                            "select_shape", "hints_on", "hints_off", "textures", "app_name1", "app_name2", "ok",
                            "play", "twitter", "no", "download", "select_tools", "solutions_start", "timer_done",
                            "help_text3", "game_center", "game_center_notice", "random_shape"}) {
        EXPECT_TRUE(keys.contains(key)) << key;
    }
}

TEST(Lookup, UnknownLanguageFallsBackToEnglishWithOneLine) {
    std::vector<std::string> lines;
    const I18n i18n("fr_fr", [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(i18n.lookup("yes"), "Yes");
    // Counted after a lookup, so building the object and using it print one line between them.
    EXPECT_EQ(lines.size(), 1u);
    // The fallback belongs to I18n: textTable() itself gives an empty table for a language it does
    // not have.
    EXPECT_TRUE(textTable("fr_fr").empty());
}

}  // namespace
}  // namespace nz::foundation
