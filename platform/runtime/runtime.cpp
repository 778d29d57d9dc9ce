/*
 * Builds the platform modules in dependency order, runs frames over them until a quit code is set,
 * and takes them down again. The backend chosen from the options supplies the clock, the events
 * and the picture; it is opened with references to the modules, so they exist before that call and
 * it is closed before they go. Audio and services are made only after a successful open. Quitting
 * merely stores a code, which run() sees once the frame under way has finished.
 */
#include "platform/runtime/runtime.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/audio/recording/recording_audio.h"
#include "platform/display/display.h"
#include "platform/particles/particles.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"
#include "platform/runtime/frame_log.h"
#include "platform/runtime/headless_backend.h"
#include "platform/runtime/window_backend.h"
#include "platform/scenes/scenes.h"
#include "platform/textfx/textfx.h"
#include "platform/trace/tracing_audio.h"
#include "platform/widgets/dashboard.h"
#include "platform/widgets/web_panel.h"

namespace nz::platform {

namespace {

// The one place a run's kind is chosen.
std::unique_ptr<runtime::Backend> makeBackend(const RuntimeOptions& options) {
    if (!options.headless)
        return std::make_unique<runtime::WindowBackend>(runtime::WindowBackend::Options{
            .virtualClock = options.windowVirtualClock, .wallClock = options.virtualWallClock});
    return std::make_unique<runtime::HeadlessBackend>(runtime::HeadlessBackend::Options{
        .scale = options.scale, .wallClock = options.virtualWallClock, .quitOnSignals = options.quitOnSignals});
}

// The running binary, however it was started: by path, through PATH, from a desktop entry.
// The binary as the shell found it: a path as given, or a bare name looked up along PATH.
std::filesystem::path fromInvocation(const std::string& invokedAs) {
    if (invokedAs.empty()) return {};
    std::error_code ec;
    // A slash means a path, resolved against the current directory: ./game started in /opt becomes
    // /opt/./game. With the error code a failure does not throw.
    if (invokedAs.find('/') != std::string::npos) return std::filesystem::absolute(invokedAs, ec);
    const char* path = std::getenv("PATH");
    // With PATH as /usr/bin::bin:/opt the pieces are /usr/bin, an empty one, bin and /opt; only
    // the absolute first and last are searched, in that order. The last piece has no colon, which
    // empties rest and ends the loop. An unset PATH skips the loop.
    for (std::string_view rest = path != nullptr ? path : ""; !rest.empty();) {
        const auto colon = rest.find(':');
        const std::filesystem::path dir(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.is_absolute() && std::filesystem::is_regular_file(dir / invokedAs, ec)) return dir / invokedAs;
    }
    return {};
}

// Tries the path from the options, then the folder SDL reports, then argv[0]; the result is empty
// when none of them gives an answer.
std::filesystem::path executableOf(const RuntimeOptions& options) {
    if (!options.executable.empty()) return options.executable;
    char* base = SDL_GetBasePath();  // reads /proc/self/exe, which a bare chroot lacks
    if (base == nullptr) return fromInvocation(options.invokedAs);
    std::filesystem::path self = std::filesystem::path(base) / "nimbet-zindles";
    SDL_free(base);
    return self;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      backend_(makeBackend(options_)),
      console_(options_.echoConsole) {
    console_.addObserver([this](std::string_view line) { trace_.consoleLine(line); });
    // Kept apart from seed_ because its emptiness matters again below: a headless run without a
    // seed gets kHeadlessSeed here, yet leaves the particle kit unseeded. When it is set, both
    // halves of the seed are folded into the kit's 32 bits: 0x100000005 gives 5 xor 1, which is 4,
    // while a seed below 2^32 passes unchanged.
    const auto drawn = options_.seed ? options_.seed : backend_->freshSeed();
    seed_ = drawn.value_or(kHeadlessSeed);
    if (!options_.traceDir.empty()) startTrace(options_.traceDir);
    std::filesystem::path frameLog = options_.frameLog;
    if (const char* env = std::getenv("NZ_FRAME_LOG"); frameLog.empty() && !options_.headless && env != nullptr)
        frameLog = env;
    if (!frameLog.empty()) frameLog_ = runtime::FrameLog::open(frameLog, console_);
    auto docs = options_.documentsDir.empty() ? storage::Storage::defaultDocumentsDir(console_.warnings())
                                              : options_.documentsDir;
    auto res = options_.resourceDir.empty()
                   ? storage::Storage::defaultResourceDir(executableOf(options_), options_.installedResourceDir)
                   : options_.resourceDir;
    // One line here says why every picture, sound and shape after it goes missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(res, ec))
        console_.warn("Resources folder " + res.string() + " not found; pictures, sounds and shapes will be missing");
    storage_ = std::make_unique<storage::Storage>(docs, res);
    display_ = std::make_unique<display::Display>(console_, res, 1.0);  // the backend sets the scale
    input_ = std::make_unique<input::Input>(display_->stagePtr());
    physics_ = std::make_unique<physics::World>(console_);
    setPhysicsStep([this] { physics_->step(); });
    alerts_ = std::make_unique<widgets::Alerts>(*input_, time_);
    auto view = display_->newGroup();
    scenes_ = std::make_unique<scenes::SceneManager>(console_, view);
    auto quit = [this](int code) { requestQuit(code); };
    system_ = std::make_unique<system::System>(
        console_, options_.systemBackend ? *options_.systemBackend : backend_->systemBackend(quit),
        options_.platformName, options_.environment);
    // The backend keeps these references, so each module named here must be made by now. A failed
    // open leaves audio_ null and the services default-made; ok() has to be checked before audio()
    // is used.
    ok_ = backend_->open({.console = console_, .display = *display_, .input = *input_, .system = *system_,
                          .alerts = *alerts_, .time = time_, .storage = *storage_, .quit = quit,
                          .frameLog = frameLog_.get()});
    if (ok_) {
        makeAudioAndServices(res);
        connectTrace();
        if (services().popup) webPanel_ = std::make_unique<widgets::WebPanel>(*display_, time_, *services().popup);
        if (services().leaderboard)
            dashboard_ = std::make_unique<widgets::Dashboard>(*display_, *services().leaderboard);
    }
    // Textures load as their images are made, when a scene is built, not in its first frame.
    if (auto* r = renderer()) display_->setImageObserver([r](const display::Image& i, bool ahead) { r->prepare(i, ahead); });
    particles_ = std::make_unique<particles::Particles>(console_, *display_, *physics_, time_, audio_.get());
    // A run that replays leaves the kit its own fixed seed.
    if (drawn) particles_->setSeed(static_cast<std::uint32_t>(seed_ ^ (seed_ >> 32)));
    textfx_ = std::make_unique<textfx::TextFx>(console_, *display_);
}

void Runtime::makeAudioAndServices(const std::filesystem::path& resources) {
    auto openUrl = [this](std::string_view url) { system_->openURL(url); };
    if (options_.recording) {
        auto recorder = std::make_unique<audio::RecordingAudio>(
            console_.warnings(), [this] { return static_cast<std::int64_t>(time_.now()); },
            audio::RecordingOptions{.resourceDir = resources});
        // Taken before the move below empties recorder. The recorder then belongs to the tracing
        // wrapper, so this pointer is good only as long as audio_ is.
        recordingAudio_ = recorder.get();
        audio_ = std::make_unique<trace::TracingAudio>(std::move(recorder), trace_);
        recordingServices_ = std::make_unique<services::RecordingServices>(services::makeRecordingServices(
            options_.deploy.value_or(services::DeployConfig{}), console_.warnings(), openUrl));
        return;
    }
    audio_ = std::make_unique<trace::TracingAudio>(backend_->makeAudio(resources), trace_);
    auto deploy = options_.deploy ? *options_.deploy
                                  : services::DeployConfig::load(options_.configFile.empty()
                                                                     ? services::DeployConfig::defaultPath()
                                                                     : options_.configFile,
                                                                 console_.warnings());
    services_ = services::makeDesktopServices(
        {.documents = storage_->documentsDir(), .deploy = std::move(deploy), .console = console_.warnings(), .openUrl = openUrl});
}

bool Runtime::startTrace(const std::filesystem::path& folder) {
    if (trace_.open(folder)) return true;
    console_.warn("Trace folder " + folder.string() + " cannot be written");
    return false;
}

// Until makeAudioAndServices has run, and after a failed open, this is the default-made services_,
// so callers test a service before using it.
services::ServiceSet& Runtime::services() { return recordingServices_ ? recordingServices_->set : services_; }

Runtime::~Runtime() {
    webPanel_.reset();
    dashboard_.reset();
    scenes_->shutdown();
    scenes_->collect();
    time_.cancelAll();
    // The observer holds a bare pointer to the renderer, which close() destroys, so it is detached
    // first. The close is explicit because backend_ is declared before the modules: its own
    // destructor runs after theirs, when its references to them are already dead.
    display_->setImageObserver(nullptr);
    backend_->close();
}

render::Renderer* Runtime::renderer() { return backend_->renderer(); }

void Runtime::frame() {
    // Counting comes first, so the clock is never asked for frame 0: on the virtual clock the
    // first frame runs at about 16.67 ms and the 60th at 1000 ms.
    ++frames_;
    if (frameLog_) frameLog_->begin(frames_);
    double now = backend_->clock(frames_);
    time_.beginFrame(now);
    // 1. input and app events
    backend_->pollEvents();
    system_->deliver();
    alerts_->deliver();
    input_->deliver(now);
    // 2. timers, then tweens
    time_.runTimers();
    time_.runTweens();
    // 3. per-frame listeners
    time_.runFrameListeners();
    services().pump();
    // 4. physics
    if (physicsStep_) physicsStep_();
    // 5. drawing (headless draws only when a picture is asked for)
    backend_->present();
    if (frameLog_) {
        auto* r = renderer();
        frameLog_->presented(r ? r->outputWidth() : 0, r ? r->outputHeight() : 0, scenes_->currentName());
    }
    scenes_->collect();
}

// A quit requested before the call returns its code without running a frame. In a headless run
// that takes SIGTERM, signal 15, pollEvents stores 128 + 15, the rest of that frame still runs,
// and 143 is returned. A later request in the same frame replaces the code.
int Runtime::run() {
    while (!quit_) {
        backend_->pacedFrame([this] { frame(); });
    }
    return *quit_;
}

bool Runtime::screenshot(const std::filesystem::path& file) {
    return backend_->screenshot(file);
}

}  // namespace nz::platform
