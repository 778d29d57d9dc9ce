// nimbet-zindles: reads the command line, opens a window or runs headless,
// runs start-up and the frame loop.
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/font_families.h"
#include "foundation/startup.h"
#include "game/level_scenes.h"
#include "platform/runtime/runtime.h"
#include "platform/testing/driver.h"
#include "platform/testing/script.h"
#include "platform/widgets/frame_rate_meter.h"
#include "screens/loading_scenes.h"
#include "screens/menu_scenes.h"

namespace {

constexpr std::string_view kUsage = R"(Usage: nimbet-zindles [options]
  --headless          run without a window (virtual clock, software rendering)
  --script FILE       headless: play the commands in FILE, then exit
  --frames N          headless without a script: play N frames, then exit (default 60)
  --scene NAME        open scene NAME instead of the first one
  --scale N           headless content scale (device pixels per point, default 1)
  --documents DIR     keep the saved files in DIR
  --resources DIR     read the game's resources from DIR
  --config FILE       read the deployment configuration (service keys, hosts) from FILE
  --platform NAME     report NAME as the platform ("Android", "iPhone OS", ...)
  --environment NAME  report NAME as the environment ("device", "simulator")
  --debug             debug output (unbuffered console, URL events)
  --fps               make the frame-rate meter
  --reset             delete the saved files at start-up
  --test-levels       every level can be chosen; the answer is printed
  --trace DIR         write the run trace (console.log, events.jsonl) into DIR
  --seed N            seed every random draw with N (default: fixed headless, the clock in a window)
  --version           print the version
  --help              show this text
)";

struct Options {
    bool headless = false;
    std::string script;
    int frames = 60;
    std::string trace;
    std::string scene;
    double scale = 1;
    std::string documents;
    std::string resources;
    std::string config;
    std::string platform = "Linux";
    std::string environment = "device";
    std::optional<std::uint64_t> seed;
    nz::foundation::DebugSwitches debug;
};

constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 8;

// True when all of `text` is one number of T's type.
template <typename T>
bool wholeText(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Parses the command line; prints the reason and returns nothing on a bad one.
std::optional<Options> parse(const std::vector<std::string>& args, bool& help, bool& version) {
    Options o;
    auto value = [&](std::size_t& i, std::string_view flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            std::cerr << "nimbet-zindles: " << flag << " needs a value\n";
            return std::nullopt;
        }
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--version") {
            version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--debug") {
            o.debug.DEBUG = true;
        } else if (a == "--fps") {
            o.debug.FPS = true;
        } else if (a == "--reset") {
            o.debug.RESET = true;
        } else if (a == "--test-levels") {
            o.debug.TEST_LEVELS = true;
        } else if (a == "--script" || a == "--scene" || a == "--documents" || a == "--resources" ||
                   a == "--scale" || a == "--frames" || a == "--config" || a == "--platform" ||
                   a == "--environment" || a == "--trace" || a == "--seed") {
            auto v = value(i, a);
            if (!v) return std::nullopt;
            if (a == "--script") o.script = *v;
            else if (a == "--scene") o.scene = *v;
            else if (a == "--documents") o.documents = *v;
            else if (a == "--resources") o.resources = *v;
            else if (a == "--config") o.config = *v;
            else if (a == "--platform") o.platform = *v;
            else if (a == "--environment") o.environment = *v;
            else if (a == "--trace") o.trace = *v;
            else if (a == "--seed") {
                // A seed is a whole number from 0 to 2^64 - 1, written in decimal and nothing else.
                std::uint64_t seed = 0;
                if (!wholeText(*v, seed)) {
                    std::cerr << "nimbet-zindles: bad value for --seed: " << *v << "\n";
                    return std::nullopt;
                }
                o.seed = seed;
            } else if (a == "--scale") {
                // The whole text is the number, and NaN fails every comparison, so it is asked for by name.
                if (!wholeText(*v, o.scale) || !(o.scale >= kMinScale && o.scale <= kMaxScale)) {
                    std::cerr << "nimbet-zindles: --scale must be a number from 0.1 to 8, not " << *v << "\n";
                    return std::nullopt;
                }
            } else if (!wholeText(*v, o.frames) || o.frames < 0) {
                std::cerr << "nimbet-zindles: --frames must be a whole number of frames, not " << *v << "\n";
                return std::nullopt;
            }
        } else {
            std::cerr << "nimbet-zindles: unknown option " << a << "\n" << kUsage;
            return std::nullopt;
        }
    }
    return o;
}

// The game's font names and the Debian fonts that stand in for them.
}  // namespace

int main(int argc, char** argv) {
    // Console lines reach a file or a pipe as they are printed, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::vector<std::string> args(argv + 1, argv + argc);
    bool help = false;
    bool version = false;
    auto options = parse(args, help, version);
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    if (version) {
        std::cout << "nimbet-zindles " << NZ_VERSION << "\n";
        return 0;
    }
    if (!options) return 2;

    nz::platform::RuntimeOptions ro;
    ro.headless = options->headless;
    ro.scale = options->scale;
    ro.documentsDir = options->documents;
    ro.resourceDir = options->resources;
    ro.platformName = options->platform;
    ro.environment = options->environment;
    ro.configFile = options->config;
    ro.traceDir = options->trace;
    ro.seed = options->seed;
    ro.quitOnSignals = true;
    if (!options->script.empty()) {
        // A folder opens as a stream that reads as empty: a run of nothing.
        std::error_code ec;
        if (std::filesystem::is_directory(options->script, ec)) {
            std::cerr << "nimbet-zindles: --script needs a file, and " << options->script << " is a folder\n";
            return 2;
        }
    }
    nz::platform::Runtime runtime(ro);
    if (!runtime.ok()) return 1;
    nz::foundation::registerFontFamilies(runtime.display().fonts());
    // The foundation's start-up steps: settings, console, text table, device, utilities.
    nz::foundation::Foundation foundation(runtime, options->debug);
    // The level table with the zindle and backdrop registries, the level scenes and the loading scenes.
    // The frame-rate meter, made only when FPS is on; a running level shows it.
    std::unique_ptr<nz::platform::widgets::FrameRateMeter> meter;
    if (foundation.settings().FPS) {
        meter = std::make_unique<nz::platform::widgets::FrameRateMeter>(runtime.display(), runtime.time());
        auto& group = *meter->group();
        group.x = runtime.display().contentWidth() / 2 - group.width() / 5;
        group.y = 30;
        group.alpha = 0.7;
        group.isVisible = false;
    }
    nz::game::Game game(runtime, foundation, meter ? meter->group() : nullptr);
    nz::game::registerLevelScenes(game.context());
    nz::screens::registerLoadingScenes(runtime, foundation);
    // Leaves the current scene at the end, while the game it uses still stands.
    nz::screens::MenuScenes menus(game.context());
    foundation.resetSavedFiles(game.levels().getLevelCount());
    foundation.startAnalytics(runtime.services().analytics.get());
    runtime.audio().reserveChannels(foundation.settings().RESERVED_AUDIO_CHANNELS);
    foundation.startLeaderboard(runtime.services().leaderboard.get());

    // An unknown scene has said so on the console; there is nothing to show.
    if (!runtime.scenes().gotoScene(options->scene.empty() ? "mainmenu" : options->scene)) return 2;

    if (!options->headless) return runtime.run();

    nz::platform::testing::Driver driver(runtime);
    if (options->script.empty()) {
        driver.step(options->frames);
        return runtime.exitCode();
    }
    std::ifstream script(options->script);
    if (!script) {
        runtime.console().warn("Script not found: " + options->script);
        return 2;
    }
    auto outcome = nz::platform::testing::runScript(driver, script);
    return outcome.ok ? runtime.exitCode() : 1;
}
