// The settings table: every named value that configures the game, built once
// at start-up from the platform name, the deployment configuration (service
// keys, secrets, hosts, store links) and the debug switches, then only read.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/deploy_config.h"

namespace nz::foundation {

// The build's debug switches; tests and the command line may turn them on.
struct DebugSwitches {
    bool DEBUG = false;
    bool FPS = false;
    bool RESET = false;
    bool TEST_LEVELS = false;
};

// Density, friction and bounce (restitution) of a body's fixtures.
struct Material {
    double density = 1;
    double friction = 0.3;
    double bounce = 0.1;
    friend bool operator==(const Material&, const Material&) = default;
};

// The project's version, as the build sets it.
std::string projectVersion();

struct Settings {
    // 1. Switches
    std::string VERSION = projectVersion();
    bool DEBUG = false;
    bool FPS = false;
    bool RESET = false;
    bool TEST_LEVELS = false;
    bool ADS = true;
    std::string LANGUAGE = "en_us";
    bool ANALYTICS = true;
    bool LEADERBOARD = true;  // false on "Android"
    bool NETWORK = true;

    // 2. Outside services (deployment configuration; empty when not supplied)
    std::string FLURRY_APP_KEY;
    std::string OPENFEINT_APP_KEY;
    std::string OPENFEINT_APP_SECRET;
    std::string OPENFEINT_APP_ID;
    // Entry 0 is level 1. Without a deployment list the local boards are named
    // "Levels 1-2" to "Levels 49-50" and the achievements "Achievement 1" to 10.
    std::vector<std::string> OPENFEINT_LEADERBOARDS;
    std::string OPENFEINT_ACHIEVEMENT_1;
    std::string OPENFEINT_ACHIEVEMENT_2;
    std::string OPENFEINT_ACHIEVEMENT_3;
    std::string OPENFEINT_ACHIEVEMENT_4;
    std::string OPENFEINT_ACHIEVEMENT_5;
    std::string OPENFEINT_ACHIEVEMENT_6;
    std::string OPENFEINT_ACHIEVEMENT_7;
    std::string OPENFEINT_ACHIEVEMENT_8;
    std::string OPENFEINT_ACHIEVEMENT_9;
    std::string OPENFEINT_ACHIEVEMENT_10;
    std::string FACEBOOK_APP_ID;
    std::string TWITTER_CONSUMER_KEY;
    std::string TWITTER_CONSUMER_SECRET;
    std::string TWITTER_API_HOST;  // bare host name; the OAuth paths go over HTTPS on it

    // 3. Links (deployment configuration)
    std::string ITUNES_REVIEW_URL;
    std::string ITUNES_URL;
    std::string ANDROID_MARKET_REVIEW_URL;
    std::string ANDROID_MARKET_URL;
    std::string GAME_URL;
    std::string GAME_IMAGE_URL;

    // 4. Fonts and content size (points)
    std::string TITLE_FONT = "EightyPercentCaps";
    std::string BODY_FONT = "ComicBookCommandoBold";
    int RESOLUTION_WIDTH = 320;
    int RESOLUTION_HEIGHT = 480;

    // 5. Audio: the extension first, the sound names are built from it
    std::string AUDIO_FILE_EXTENSION = "_ogg.ogg";  // "_wav.wav" on "iPhone OS"
    int RESERVED_AUDIO_CHANNELS = 5;
    int UI_AUDIO_CHANNEL = 1;
    int MENU_BACKGROUND_AUDIO_CHANNEL = 2;
    int LEVEL_SFX_AUDIO_CHANNEL = 3;
    int LEVEL_SFX_AUDIO_CHANNEL_1 = 3;
    int LEVEL_SFX_AUDIO_CHANNEL_2 = 4;
    int LEVEL_BACKGROUND_AUDIO_CHANNEL = 5;
    std::string CLICK_SOUND;
    std::string MENU_BACKGROUND_SOUND;
    std::string LEVEL_BACKGROUND_SOUND;
    std::string WIN_SOUND;
    std::string LOSE_SOUND;

    // 6. Colours, 0 to 255
    int TITLE_COLOR_R = 240, TITLE_COLOR_G = 69, TITLE_COLOR_B = 54;
    int BODY_COLOR_R = 255, BODY_COLOR_G = 100, BODY_COLOR_B = 0;
    int LEVEL_COLOR_R = 7, LEVEL_COLOR_G = 59, LEVEL_COLOR_B = 157;
    int HINTS_COLOR_R = 88, HINTS_COLOR_G = 195, HINTS_COLOR_B = 0;
    int BACKGROUND_COLOR_R = 0, BACKGROUND_COLOR_G = 0, BACKGROUND_COLOR_B = 0;

    // 7. Saved files in the documents folder
    std::string LEVELS_FILENAME = "levels.dat";
    std::string INTITIAL_LEVEL_STATES;  // 122 entries "0" joined by ","
    std::string HELP_FILENAME = "help.dat";
    std::string HELP_NOT_DONE = "0";
    std::string HELP_DONE = "1";
    std::string BEST_SCORE_FILENAME = "bestscore.dat";
    std::string TIME_PENALTY_FILENAME = "timepenalty.dat";
    std::string TIPS_FILENAME = "tips.dat";
    std::string MUSIC_FILENAME = "music.dat";
    std::string SFX_FILENAME = "sfx.dat";
    std::string SHARE_FILENAME = "share.dat";
    std::string TWITTER_TOKEN_FILENAME = "twittertoken.dat";
    std::string TWITTER_SECRET_FILENAME = "twittersecret.dat";
    std::string ACHIEVEMENT_FILENAME = "achievement.dat";
    std::string SHAPE_FILENAME = "shape.dat";

    // 8. Physics materials by name; only "player" is read
    std::map<std::string, Material, std::less<>> MATERIALS;

    // The board of a level (1 to 50); entry 1 when the level has none.
    std::string openfeintLeaderboard(int level) const;
    // OPENFEINT_ACHIEVEMENT_n for n 1 to 10; empty otherwise.
    const std::string& openfeintAchievement(int n) const;
    // A named material; "default" when the name is unknown.
    const Material& material(std::string_view name) const;
};

// The keys the game reads from the deployment configuration: every one a
// text but the board list.
const platform::services::DeployConfig::Schema& deploySchema();

// Builds the table: the platform name settles LEADERBOARD and the audio
// extension; groups 2 and 3 come from `deploy`; the switches from `debug`.
Settings makeSettings(std::string_view platformName, const platform::services::DeployConfig& deploy,
                      const DebugSwitches& debug = {});

}  // namespace nz::foundation
