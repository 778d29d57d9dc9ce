#include "platform/runtime/runtime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/audio/recording/recording_audio.h"
#include "platform/audio/sdl_mixer/sdl_mixer_audio.h"
#include "platform/render/renderer.h"
#include "platform/trace/tracing_audio.h"

namespace nz::platform {

using display::TouchPhase;

namespace {

// The running binary, however it was started: by path, through PATH, from a desktop entry.
std::filesystem::path executableOf(const RuntimeOptions& options) {
    if (!options.executable.empty()) return options.executable;
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::filesystem::path self = std::filesystem::path(base) / "nimbet-zindles";
    SDL_free(base);
    return self;
}

// The game's logo, the picture its desktop icon is made from.
constexpr const char* kWindowIcon = "images/ui/logo@2x.png";

// A missing picture leaves the desktop's default icon; the missing resources were reported already.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      quitSignals_(options_.headless && options_.quitOnSignals ? std::make_unique<system::QuitSignals>() : nullptr),
      console_(options_.echoConsole) {
    console_.addObserver([this](std::string_view line) { trace_.consoleLine(line); });
    seed_ = options_.seed ? *options_.seed
            : options_.headless ? kHeadlessSeed
                                : static_cast<std::uint64_t>(std::time(nullptr));
    if (!options_.traceDir.empty()) startTrace(options_.traceDir);
    auto docs = options_.documentsDir.empty() ? storage::Storage::defaultDocumentsDir() : options_.documentsDir;
    auto res = options_.resourceDir.empty() ? storage::Storage::defaultResourceDir(executableOf(options_))
                                            : options_.resourceDir;
    // One line here says why every picture, sound and shape after it goes missing.
    std::error_code ec;
    if (!std::filesystem::is_directory(res, ec))
        console_.print("Resources folder " + res.string() + " not found; pictures, sounds and shapes will be missing");
    storage_ = std::make_unique<storage::Storage>(docs, res);
    display_ = std::make_unique<display::Display>(console_, res, options_.headless ? options_.scale : 1.0);
    input_ = std::make_unique<input::Input>(display_->stagePtr());
    physics_ = std::make_unique<physics::World>(console_);
    setPhysicsStep([this] { physics_->step(); });
    alerts_ = std::make_unique<widgets::Alerts>(*input_, time_);
    auto view = display_->newGroup();
    scenes_ = std::make_unique<scenes::SceneManager>(console_, view);
    auto quit = [this](int code) { requestQuit(code); };
    auto backend = options_.systemBackend ? *options_.systemBackend
                   : options_.headless    ? system::headlessBackend(quit)
                                          : system::desktopBackend(quit);
    system_ = std::make_unique<system::System>(console_, std::move(backend), options_.platformName,
                                               options_.environment);
    if (options_.headless) {
        time_.useVirtualWallClock(options_.virtualWallClock.value_or(static_cast<std::int64_t>(std::time(nullptr))));
        renderer_ = render::Renderer::headless(console_, options_.scale);
    } else {
        openWindow();
        if (window_ != nullptr) alerts_->setPresenter(widgets::messageBoxPresenter(console_, window_));
    }
    if (ok_) {
        makeAudioAndServices(res);
        connectTrace();
        if (services().popup) webPanel_ = std::make_unique<widgets::WebPanel>(*display_, time_, *services().popup);
        if (services().leaderboard)
            dashboard_ = std::make_unique<widgets::Dashboard>(*display_, *services().leaderboard);
    }
    // Textures load as their images are made, when a scene is built, not in its first frame.
    if (renderer_) display_->setImageObserver([r = renderer_.get()](const display::Image& i) { r->prepare(i); });
    particles_ = std::make_unique<particles::Particles>(console_, *display_, *physics_, time_, audio_.get());
    // Headless without a seed, the kit keeps its own fixed one.
    if (options_.seed || !options_.headless) particles_->setSeed(static_cast<std::uint32_t>(seed_ ^ (seed_ >> 32)));
    textfx_ = std::make_unique<textfx::TextFx>(console_, *display_);
}

void Runtime::openWindow() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // SDL falls back to drivers that draw nowhere; those are no display either.
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string driver = video && SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!video || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        console_.print("No display available; run with --headless");
        ok_ = false;
        return;
    }
    window_ = SDL_CreateWindow("Nimbet Zindles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        console_.print("No display available; run with --headless");
        ok_ = false;
        return;
    }
    // Below 320 x 480 the content would shrink past legible.
    SDL_SetWindowMinimumSize(window_, static_cast<int>(display::Display::kContentWidth),
                             static_cast<int>(display::Display::kContentHeight));

    setWindowIcon(window_, storage_->resourcePath(kWindowIcon));
    renderer_ = render::Renderer::forWindow(console_, window_);
    display_->setContentScale(renderer_->scale());
    SDL_DisableScreenSaver();
    realStart_ = SDL_GetTicks64();
}

void Runtime::makeAudioAndServices(const std::filesystem::path& resources) {
    auto openUrl = [this](std::string_view url) { system_->openURL(url); };
    if (options_.recording) {
        auto recorder = std::make_unique<audio::RecordingAudio>(
            console_.sink(), [this] { return static_cast<std::int64_t>(time_.now()); },
            audio::RecordingOptions{.resourceDir = resources});
        recordingAudio_ = recorder.get();
        audio_ = std::make_unique<trace::TracingAudio>(std::move(recorder), trace_);
        recordingServices_ = std::make_unique<services::RecordingServices>(services::makeRecordingServices(
            options_.deploy.value_or(services::DeployConfig{}), console_.sink(), openUrl));
        return;
    }
    if (options_.headless) {
        // Channels free by the virtual clock, as the recorder models them: the real mixer runs
        // on real time, so it would refuse plays at random as virtual time outruns it.
        audio_ = std::make_unique<trace::TracingAudio>(
            std::make_unique<audio::RecordingAudio>(
                console_.sink(), [this] { return static_cast<std::int64_t>(time_.now()); },
                audio::RecordingOptions{.resourceDir = resources, .keepCalls = false}),
            trace_);
    } else {
        audio_ = std::make_unique<trace::TracingAudio>(
            audio::makeSdlMixerAudio(console_.sink(), {.resourceDir = resources}), trace_);
    }
    auto deploy = options_.deploy ? *options_.deploy
                                  : services::DeployConfig::load(options_.configFile.empty()
                                                                     ? services::DeployConfig::defaultPath()
                                                                     : options_.configFile,
                                                                 console_.sink());
    services_ = services::makeDesktopServices(
        {.documents = storage_->documentsDir(), .deploy = std::move(deploy), .console = console_.sink(), .openUrl = openUrl});
}

bool Runtime::startTrace(const std::filesystem::path& folder) {
    if (trace_.open(folder)) return true;
    console_.print("Trace folder " + folder.string() + " cannot be written");
    return false;
}

// Every observable act goes to the trace; each observer returns at once while it is off.
void Runtime::connectTrace() {
    using trace::Field;
    using Num = long long;
    auto& t = trace_;
    scenes_->addObserver([&t](std::string_view what, std::string_view name) {
        if (t.enabled()) t.event("scene", {{what == "build" ? "name" : "clean", name}});
    });
    system_->onUrl = [&t](std::string_view url) {
        if (t.enabled()) t.event("url", {{"address", url}});
    };
    storage_->setFileObserver([&t](storage::Storage::FileOp op, std::string_view name,
                                   std::optional<std::string_view> value) {
        if (!t.enabled()) return;
        const char* o = op == storage::Storage::FileOp::Write ? "write" : "remove";
        if (value) t.event("file", {{"op", o}, {"name", name}, {"value", *value}});
        else t.event("file", {{"op", o}, {"name", name}});
    });
    physics_->setObserver([&t](const physics::WorldOp& op) {
        if (t.enabled())
            t.event("physics", {{"op", physics::toString(op.kind)}, {"gx", op.gx}, {"gy", op.gy}});
    });
    alerts_->setObserver([&t](const widgets::AlertRecord& r) {
        if (!t.enabled()) return;
        if (r.answer)
            t.event("alert", {{"title", r.request.title}, {"message", r.request.message},
                              {"buttons", r.request.buttons}, {"answer", Num{r.answer->index}}});
        else
            t.event("alert", {{"title", r.request.title}, {"message", r.request.message},
                              {"buttons", r.request.buttons}});
    });
    auto& set = services();
    if (set.analytics) set.analytics->setObserver([&t](const services::AnalyticsCall& c) {
        if (t.enabled()) t.event("analytics", {{"event", c.event}});
    });
    if (set.leaderboard) set.leaderboard->setObserver([&t](const services::LeaderboardCall& c) {
        if (t.enabled())
            t.event("leaderboard", {{"op", c.op}, {"board", c.board}, {"score", Num{c.score}}, {"text", c.text},
                                    {"achievement", c.achievement}, {"page", c.page}});
    });
    if (set.secrets) set.secrets->setObserver([&t](const services::SecretCall& c) {
        if (t.enabled()) t.event("secret", {{"op", c.op}, {"name", c.name}});
    });
    if (set.http) set.http->setObserver([&t](const services::HttpCall& c) {
        if (t.enabled())
            t.event("http", {{"method", c.method}, {"host", c.host}, {"path", c.path}, {"parameters", c.parameterNames}});
    });
    if (set.popup) set.popup->setObserver([&t](const services::PopupCall& c) {
        if (t.enabled())
            t.event("popup", {{"op", c.op}, {"address", c.address}, {"x", c.rect.x}, {"y", c.rect.y},
                              {"width", c.rect.width}, {"height", c.rect.height}});
    });
}

services::ServiceSet& Runtime::services() { return recordingServices_ ? recordingServices_->set : services_; }

Runtime::~Runtime() {
    webPanel_.reset();
    dashboard_.reset();
    scenes_->shutdown();
    scenes_->collect();
    time_.cancelAll();
    display_->setImageObserver(nullptr);
    renderer_.reset();
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Runtime::frame() {
    ++frames_;
    double now = options_.headless ? static_cast<double>(frames_) * kFrameMs
                                   : static_cast<double>(SDL_GetTicks64() - realStart_);
    time_.beginFrame(now);
    // 1. input and app events
    if (!options_.headless) pollWindowEvents();
    if (quitSignals_) takeQuitSignal();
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
    if (!options_.headless && renderer_) {
        renderer_->draw(*display_);
        display_->setContentScale(renderer_->scale());  // the output may have changed size while drawing
    }
    scenes_->collect();
}

int Runtime::run() {
    while (!quit_) {
        std::uint64_t start = options_.headless ? 0 : SDL_GetTicks64();
        frame();
        if (!options_.headless) {
            std::uint64_t spent = SDL_GetTicks64() - start;
            if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
        }
    }
    return *quit_;
}

bool Runtime::screenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    if (options_.headless) renderer_->draw(*display_);
    return renderer_->screenshot(file);
}

display::Point Runtime::windowToContent(int wx, int wy) const {
    // Window coordinates may differ from output pixels on high-density screens.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
    return renderer_->toContent(wx * static_cast<double>(pw) / std::max(ww, 1),
                                wy * static_cast<double>(ph) / std::max(wh, 1));
}

void Runtime::toggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// A wheel turn plays as a drag from the pointer: the finger goes down, moves
// with the turns, rests a moment so nothing coasts, and lifts.
void Runtime::wheelTurned(double notches) {
    constexpr double kPointsPerNotch = 40;
    if (mouseDown_) return;
    if (!wheelDrag_) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        wheelDrag_ = WheelDrag{.start = windowToContent(mx, my)};
        input_->queueTouch(TouchPhase::Began, wheelDrag_->start.x, wheelDrag_->start.y, 0);
    }
    wheelDrag_->moved += notches * kPointsPerNotch;
    wheelDrag_->restFrames = 0;
    input_->queueTouch(TouchPhase::Moved, wheelDrag_->start.x, wheelDrag_->start.y + wheelDrag_->moved, 0);
}

void Runtime::endWheelDrag(bool now) {
    constexpr int kRestFrames = 6;
    if (!wheelDrag_ || (!now && ++wheelDrag_->restFrames < kRestFrames)) return;
    input_->queueTouch(TouchPhase::Ended, wheelDrag_->start.x, wheelDrag_->start.y + wheelDrag_->moved, 0);
    wheelDrag_.reset();
}

// The window's quit path: the exit event, then the end of the run, with the
// shell's code for a run ended by that signal.
void Runtime::takeQuitSignal() {
    const auto signal = quitSignals_->take();
    if (!signal) return;
    console_.print(std::string("Quitting on ") + system::signalName(*signal));
    system_->dispatch(system::SystemEventType::Exit);
    requestQuit(128 + *signal);
}

void Runtime::pollWindowEvents() {
    bool turned = false;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                system_->dispatch(system::SystemEventType::Exit);
                requestQuit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    system_->queueEvent(system::SystemEventType::Suspend);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    system_->queueEvent(system::SystemEventType::Resume);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
                    renderer_->resize(w, h);
                    display_->setContentScale(renderer_->scale());
                }
                break;
            case SDL_APP_LOWMEMORY:
                system_->queueEvent(system::SystemEventType::LowMemory);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) endWheelDrag(true);
                auto p = e.type == SDL_MOUSEMOTION ? windowToContent(e.motion.x, e.motion.y)
                                                   : windowToContent(e.button.x, e.button.y);
                TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                   : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                                 : TouchPhase::Moved;
                mouseDown_ = e.type != SDL_MOUSEBUTTONUP;
                input_->queueTouch(phase, p.x, p.y, 0);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                auto p = renderer_->toContent(static_cast<double>(e.tfinger.x) * renderer_->outputWidth(),
                                              static_cast<double>(e.tfinger.y) * renderer_->outputHeight());
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                input_->queueTouch(phase, p.x, p.y, 0);  // one finger plays, like the mouse
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.preciseY != 0) {
                    float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
                    wheelTurned(notches);
                    turned = true;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_F11 ||
                                          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)))
                    toggleFullScreen();
                break;
            default:
                break;
        }
    }
    if (!turned) endWheelDrag(false);
}

}  // namespace nz::platform
