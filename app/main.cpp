// nimbet-zindles: reads the command line, opens a window or runs headless,
// runs start-up and the frame loop.
#include <algorithm>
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
#include "platform/audio/audio.h"
#include "platform/headless/driver.h"
#include "platform/headless/script.h"
#include "platform/runtime/runtime.h"
#include "platform/widgets/frame_rate_meter.h"
#include "screens/loading_scenes.h"
#include "screens/menu_scenes.h"

namespace {

constexpr std::string_view kUsage = R"(Usage: nimbet-zindles [options]
An option's value follows it, as in --scale 2, or joins it with =, as in --scale=2.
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
    bool help = false;
    bool version = false;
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

// A command line that cannot be run: one line saying why, then where to look.
void usageError(const std::string& why) {
    std::cerr << "nimbet-zindles: " << why << "\nTry 'nimbet-zindles --help' for more information.\n";
}

// Stores an option's value; false, having said why in one line, when it is not one.
using Setter = bool (*)(Options&, const std::string&);

struct Flag {
    std::string_view name;
    void (*set)(Options&);
};
struct Valued {
    std::string_view name;
    Setter set;
};

const Flag kFlags[] = {
    {"--help", [](Options& o) { o.help = true; }},
    {"-h", [](Options& o) { o.help = true; }},
    {"--version", [](Options& o) { o.version = true; }},
    {"--headless", [](Options& o) { o.headless = true; }},
    {"--debug", [](Options& o) { o.debug.DEBUG = true; }},
    {"--fps", [](Options& o) { o.debug.FPS = true; }},
    {"--reset", [](Options& o) { o.debug.RESET = true; }},
    {"--test-levels", [](Options& o) { o.debug.TEST_LEVELS = true; }},
};

const Valued kValued[] = {
    {"--script", [](Options& o, const std::string& v) { o.script = v; return true; }},
    {"--scene", [](Options& o, const std::string& v) { o.scene = v; return true; }},
    {"--documents", [](Options& o, const std::string& v) { o.documents = v; return true; }},
    {"--resources", [](Options& o, const std::string& v) { o.resources = v; return true; }},
    {"--config", [](Options& o, const std::string& v) { o.config = v; return true; }},
    {"--platform", [](Options& o, const std::string& v) { o.platform = v; return true; }},
    {"--environment", [](Options& o, const std::string& v) { o.environment = v; return true; }},
    {"--trace", [](Options& o, const std::string& v) { o.trace = v; return true; }},
    {"--seed",
     [](Options& o, const std::string& v) {
         // A seed is a whole number from 0 to 2^64 - 1, written in decimal and nothing else.
         std::uint64_t seed = 0;
         if (!wholeText(v, seed)) {
             std::cerr << "nimbet-zindles: bad value for --seed: " << v << "\n";
             return false;
         }
         o.seed = seed;
         return true;
     }},
    {"--scale",
     [](Options& o, const std::string& v) {
         // The whole text is the number, and NaN fails every comparison, so it is asked for by name.
         if (!wholeText(v, o.scale) || !(o.scale >= kMinScale && o.scale <= kMaxScale)) {
             std::cerr << "nimbet-zindles: --scale must be a number from 0.1 to 8, not " << v << "\n";
             return false;
         }
         return true;
     }},
    {"--frames",
     [](Options& o, const std::string& v) {
         if (!wholeText(v, o.frames) || o.frames < 0) {
             std::cerr << "nimbet-zindles: --frames must be a whole number of frames, not " << v << "\n";
             return false;
         }
         return true;
     }},
};

// Parses the command line as GNU tools do (--name VALUE or --name=VALUE); the
// whole line is read before --help or --version counts, so a bad option beside
// them is still an error. Prints the reason and returns nothing on a bad one.
std::optional<Options> parse(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string_view name = std::string_view(arg).substr(0, eq);
        const auto flag = std::ranges::find(kFlags, name, &Flag::name);
        if (flag != std::end(kFlags)) {
            if (eq != std::string::npos) {
                usageError("option " + std::string(name) + " takes no value");
                return std::nullopt;
            }
            flag->set(o);
            continue;
        }
        const auto valued = std::ranges::find(kValued, name, &Valued::name);
        if (valued == std::end(kValued)) {
            usageError((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + arg);
            return std::nullopt;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            usageError(std::string(name) + " needs a value");
            return std::nullopt;
        }
        if (!valued->set(o, value)) return std::nullopt;
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    // Console lines reach a file or a pipe as they are printed, not at exit.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = parse(args);
    if (!options) return 2;
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "nimbet-zindles " << NZ_VERSION << "\n";
        return 0;
    }

    nz::platform::RuntimeOptions ro;
    ro.headless = options->headless;
    ro.scale = options->scale;
    ro.documentsDir = options->documents;
    ro.resourceDir = options->resources;
    ro.installedResourceDir = NZ_INSTALLED_RESOURCES;
    ro.invokedAs = argc > 0 && argv[0] != nullptr ? argv[0] : "";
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
    // The game's font names and the Debian fonts that stand in for them.
    nz::foundation::registerFontFamilies(runtime.display().fonts());
    // The foundation's start-up steps: settings, console, text table, device, then the random
    // generator, the store, the progress, social posting and the advert banner it hands out.
    nz::foundation::Foundation foundation(runtime, options->debug);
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
    // The level table with the zindle and backdrop registries, the level scenes and the loading scenes.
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

    nz::platform::headless::Driver driver(runtime);
    if (options->script.empty()) {
        driver.step(options->frames);
        return runtime.exitCode();
    }
    std::ifstream script(options->script);
    if (!script) {
        runtime.console().warn("Script not found: " + options->script);
        return 2;
    }
    auto outcome = nz::platform::headless::runScript(driver, script);
    return outcome.ok ? runtime.exitCode() : 1;
}
