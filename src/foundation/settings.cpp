// Builds the settings table in the order of its groups: the audio extension
// before the sound names that are made from it.
#include "foundation/settings.h"

#include "foundation/progress.h"
#include "platform/services/deploy_config.h"

namespace nz::foundation {

// Turns the platform name, the deployment values and the debug switches into one Settings record,
// and answers the lookups made on it. deploySchema names the deployment keys and makeSettings
// reads them by the same spelling, so a new key has to be entered in both. Fields that
// makeSettings leaves alone keep the defaults of settings.h. The lookups by number or name give a
// fallback for an unknown one, and material() counts on the table that makeSettings fills.
const platform::services::DeployConfig::Schema& deploySchema() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const platform::services::DeployConfig::Schema schema{
        .texts = {"FLURRY_APP_KEY",           "OPENFEINT_APP_KEY",        "OPENFEINT_APP_SECRET",
                  "OPENFEINT_APP_ID",         "OPENFEINT_ACHIEVEMENT_1",  "OPENFEINT_ACHIEVEMENT_2",
                  "OPENFEINT_ACHIEVEMENT_3",  "OPENFEINT_ACHIEVEMENT_4",  "OPENFEINT_ACHIEVEMENT_5",
                  "OPENFEINT_ACHIEVEMENT_6",  "OPENFEINT_ACHIEVEMENT_7",  "OPENFEINT_ACHIEVEMENT_8",
                  "OPENFEINT_ACHIEVEMENT_9",  "OPENFEINT_ACHIEVEMENT_10", "FACEBOOK_APP_ID",
                  "TWITTER_CONSUMER_KEY",     "TWITTER_CONSUMER_SECRET",  "TWITTER_API_HOST",
                  "ITUNES_REVIEW_URL",        "ITUNES_URL",               "ANDROID_MARKET_REVIEW_URL",
                  "ANDROID_MARKET_URL",       "GAME_URL",                 "GAME_IMAGE_URL"},
        .lists = {"OPENFEINT_LEADERBOARDS"},
    };
    return schema;
}

// Levels count from 1 and entries from 0, so level 3 reads index 2.
std::string Settings::openfeintLeaderboard(int level) const {
    // The test for 1 comes before the cast, since a negative level would turn into a huge unsigned
    // number. The size test then guards the index, and an empty entry counts as no board.
    if (level >= 1 && static_cast<std::size_t>(level) <= OPENFEINT_LEADERBOARDS.size() &&
        !OPENFEINT_LEADERBOARDS[static_cast<std::size_t>(level) - 1].empty()) {
        return OPENFEINT_LEADERBOARDS[static_cast<std::size_t>(level) - 1];
    }
    // front() on an empty list is undefined, hence the check. With the list {"A", ""}, level 2
    // ends here and gets "A".
    return OPENFEINT_LEADERBOARDS.empty() ? std::string{} : OPENFEINT_LEADERBOARDS.front();
}

// The reference points into this Settings, or to kNone, so it must not outlive the record.
const std::string& Settings::openfeintAchievement(int n) const {
    // Static, because a reference to a local string would dangle after the return.
    static const std::string kNone;
    // The position sets the number: n = 10 reads all[9], so the order must stay as it is.
    const std::string* all[] = {&OPENFEINT_ACHIEVEMENT_1, &OPENFEINT_ACHIEVEMENT_2, &OPENFEINT_ACHIEVEMENT_3,
                                &OPENFEINT_ACHIEVEMENT_4, &OPENFEINT_ACHIEVEMENT_5, &OPENFEINT_ACHIEVEMENT_6,
                                &OPENFEINT_ACHIEVEMENT_7, &OPENFEINT_ACHIEVEMENT_8, &OPENFEINT_ACHIEVEMENT_9,
                                &OPENFEINT_ACHIEVEMENT_10};
    return n >= 1 && n <= 10 ? *all[n - 1] : kNone;
}

const Material& Settings::material(std::string_view name) const {
    // The map's std::less<> lets find take the string_view without building a string.
    if (const auto it = MATERIALS.find(name); it != MATERIALS.end()) {
        return it->second;
    }
    // at() throws std::out_of_range when the table has no "default" entry, so that entry must stay
    // in MATERIALS.
    return MATERIALS.at("default");
}

// Only this file is built with the version, so a new one rebuilds little.
std::string projectVersion() { return NZ_VERSION; }

Settings makeSettings(std::string_view platformName, const platform::services::DeployConfig& deploy,
                      const DebugSwitches& debug) {
    Settings s;

    // 1. Switches
    s.DEBUG = debug.DEBUG;
    s.FPS = debug.FPS;
    s.RESET = debug.RESET;
    s.TEST_LEVELS = debug.TEST_LEVELS;
    // The match is exact and case-sensitive; any other platform name leaves the leaderboard on.
    s.LEADERBOARD = platformName != "Android";

    // 2 and 3. Supplied with the deployment, never written here
    s.FLURRY_APP_KEY = deploy.text("FLURRY_APP_KEY");
    s.OPENFEINT_APP_KEY = deploy.text("OPENFEINT_APP_KEY");
    s.OPENFEINT_APP_SECRET = deploy.text("OPENFEINT_APP_SECRET");
    s.OPENFEINT_APP_ID = deploy.text("OPENFEINT_APP_ID");
    s.OPENFEINT_LEADERBOARDS = deploy.list("OPENFEINT_LEADERBOARDS");
    // Pointers to the ten fields of `s`, used twice below: to read the deployment's ids, then to
    // fill the gaps.
    std::string* achievements[] = {&s.OPENFEINT_ACHIEVEMENT_1, &s.OPENFEINT_ACHIEVEMENT_2, &s.OPENFEINT_ACHIEVEMENT_3,
                                   &s.OPENFEINT_ACHIEVEMENT_4, &s.OPENFEINT_ACHIEVEMENT_5, &s.OPENFEINT_ACHIEVEMENT_6,
                                   &s.OPENFEINT_ACHIEVEMENT_7, &s.OPENFEINT_ACHIEVEMENT_8, &s.OPENFEINT_ACHIEVEMENT_9,
                                   &s.OPENFEINT_ACHIEVEMENT_10};
    for (int n = 1; n <= 10; ++n) {
        *achievements[n - 1] = deploy.text("OPENFEINT_ACHIEVEMENT_" + std::to_string(n));
    }
    // The leaderboard is kept on this machine, so it needs no remote ids; local
    // names stand in where the deployment gives none, paired as the deployed boards are.
    if (s.OPENFEINT_LEADERBOARDS.empty()) {
        // One entry per level, so both levels of a pair carry the same name: level 3 gives first =
        // 3, level 4 gives 4 - 1 = 3, and both become "Levels 3-4".
        for (int level = 1; level <= 50; ++level) {
            const int first = level % 2 == 1 ? level : level - 1;
            s.OPENFEINT_LEADERBOARDS.push_back("Levels " + std::to_string(first) + "-" + std::to_string(first + 1));
        }
    }
    // Filled one by one, unlike the board list, which is replaced only when wholly empty: if just
    // the first three ids are supplied, those stay and 4 to 10 get local names.
    for (int n = 1; n <= 10; ++n) {
        if (achievements[n - 1]->empty()) *achievements[n - 1] = "Achievement " + std::to_string(n);
    }
    s.FACEBOOK_APP_ID = deploy.text("FACEBOOK_APP_ID");
    s.TWITTER_CONSUMER_KEY = deploy.text("TWITTER_CONSUMER_KEY");
    s.TWITTER_CONSUMER_SECRET = deploy.text("TWITTER_CONSUMER_SECRET");
    s.TWITTER_API_HOST = deploy.text("TWITTER_API_HOST");
    s.ITUNES_REVIEW_URL = deploy.text("ITUNES_REVIEW_URL");
    s.ITUNES_URL = deploy.text("ITUNES_URL");
    s.ANDROID_MARKET_REVIEW_URL = deploy.text("ANDROID_MARKET_REVIEW_URL");
    s.ANDROID_MARKET_URL = deploy.text("ANDROID_MARKET_URL");
    s.GAME_URL = deploy.text("GAME_URL");
    s.GAME_IMAGE_URL = deploy.text("GAME_IMAGE_URL");

    // 5. Audio
    s.AUDIO_FILE_EXTENSION = platformName == "iPhone OS" ? "_wav.wav" : "_ogg.ogg";
    // The extension is copied into each name here, giving "tapsound_ogg.ogg" or
    // "tapsound_wav.wav"; changing AUDIO_FILE_EXTENSION later would not rename the sounds.
    s.CLICK_SOUND = "tapsound" + s.AUDIO_FILE_EXTENSION;
    s.MENU_BACKGROUND_SOUND = "backgroundsound" + s.AUDIO_FILE_EXTENSION;
    s.LEVEL_BACKGROUND_SOUND = "levelsound" + s.AUDIO_FILE_EXTENSION;
    s.WIN_SOUND = "win" + s.AUDIO_FILE_EXTENSION;
    s.LOSE_SOUND = "lose" + s.AUDIO_FILE_EXTENSION;

    // 7. Saved files
    s.INTITIAL_LEVEL_STATES = LevelStates::initial(LevelStates::Kind::Levels).text();

    // 8. Materials
    s.MATERIALS = {
        {"default", {1, 0.3, 0.1}},        {"metal", {7.85, 0.5, 0.1}},    {"stone", {2.4, 0.5, 0.1}},
        {"wood", {0.53, 0.4, 0.15}},       {"glass", {2.5, 0.1, 0.2}},     {"rubber", {1.5, 0.8, 0.4}},
        {"ice", {0.92, 0.01, 0.1}},        {"polystyrene", {0.1, 0.6, 0.05}}, {"fabric", {0.03, 0.6, 0.1}},
        {"sponge", {0.018, 0.9, 0.05}},    {"air", {0.001, 0.9, 0}},       {"helium", {0.0001, 0.9, 0}},
        {"player", {1, 0, 0}},
    };
    return s;
}

}  // namespace nz::foundation
