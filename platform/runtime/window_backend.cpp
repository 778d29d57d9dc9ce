#include "platform/runtime/window_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/sdl_mixer/sdl_mixer_audio.h"
#include "platform/console/console.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/runtime/frame_log.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/storage.h"
#include "platform/widgets/alerts.h"

namespace nz::platform::runtime {

using display::TouchPhase;

namespace {

using Clock = std::chrono::steady_clock;

// A 60 Hz frame.
constexpr auto kFramePeriod = std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(16'666'667));
// A frame that leaves less of its slot than this is not slept after: it ran
// late, or its present waited for the display's own refresh, and the grid
// starts again from it (so it follows the display's refresh, whatever its drift).
constexpr auto kSlotMargin = std::chrono::milliseconds(1);

// The game's logo, the picture its desktop icon is made from.
constexpr const char* kWindowIcon = "images/ui/logo@2x.png";

// A missing picture leaves the desktop's default icon; the missing resources were reported already.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// libwayland prints a line of its own when it has nowhere to look for a
// compositor (no XDG_RUNTIME_DIR, WAYLAND_DISPLAY no absolute path, no
// WAYLAND_SOCKET); SDL then tries its other drivers only, so the console
// carries the game's one line. A driver the player names still wins.
void skipUnreachableWayland() {
    const auto set = [](const char* name, bool absolute) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' && (!absolute || *value == '/');
    };
    if (set("WAYLAND_SOCKET", false) || set("WAYLAND_DISPLAY", true) || set("XDG_RUNTIME_DIR", true)) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "wayland" || name == "offscreen" || name == "dummy" || name == "evdev") continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

}  // namespace

WindowBackend::~WindowBackend() { close(); }

std::optional<std::uint64_t> WindowBackend::freshSeed() const { return static_cast<std::uint64_t>(std::time(nullptr)); }

system::SystemBackend WindowBackend::systemBackend(std::function<void(int code)> exit) const {
    return system::desktopBackend(std::move(exit));
}

bool WindowBackend::open(const Modules& modules) {
    m_.emplace(modules);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    skipUnreachableWayland();
    // The name the desktop shows for the game's sound and its screensaver inhibition.
    SDL_SetHint(SDL_HINT_APP_NAME, "Nimbet Zindles");
    // A windowed game leaves the compositor on; full screen, the desktop decides.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL falls back to drivers that draw nowhere; those are no display either.
    bool video = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    std::string driver = video && SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!video || driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail();
    }
    window_ = SDL_CreateWindow("Nimbet Zindles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 720,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) return fail();
    renderer_ = render::Renderer::forWindow(m_->console, window_);
    // After the renderer: a GL renderer may make the desktop's window anew,
    // and what was set on the old one is lost. Below 320 x 480 the content
    // would shrink past legible.
    SDL_SetWindowMinimumSize(window_, static_cast<int>(display::Display::kContentWidth),
                             static_cast<int>(display::Display::kContentHeight));
    setWindowIcon(window_, m_->storage.resourcePath(kWindowIcon));
    m_->display.setContentScale(renderer_->scale());
    SDL_DisableScreenSaver();
    realStart_ = SDL_GetTicks64();
    nextFrame_ = Clock::now();
    m_->alerts.setPresenter(widgets::messageBoxPresenter(m_->console, window_));
    if (options_.virtualClock)
        m_->time.useVirtualWallClock(options_.wallClock.value_or(static_cast<std::int64_t>(std::time(nullptr))));
    return true;
}

bool WindowBackend::fail() {
    m_->console.warn("No display available; run with --headless");
    return false;
}

std::unique_ptr<audio::Audio> WindowBackend::makeAudio(const std::filesystem::path& resources) {
    return audio::makeSdlMixerAudio(m_->console.warnings(), {.resourceDir = resources});
}

void WindowBackend::close() {
    renderer_.reset();
    if (window_ == nullptr) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

double WindowBackend::clock(std::uint64_t frame) {
    if (options_.virtualClock) return static_cast<double>(frame) * Runtime::kFrameMs;
    return static_cast<double>(SDL_GetTicks64() - realStart_);
}

bool WindowBackend::presentsOnGrid() const {
    return renderer_ && renderer_->software() && !options_.virtualClock;
}

void WindowBackend::present() {
    if (!renderer_) return;
    renderer_->draw(m_->display);
    m_->display.setContentScale(renderer_->scale());  // the output may have changed size while drawing
    // No display paces a software window's present, and how long a frame takes
    // to draw varies; shown at its slot, every frame stays on screen as long.
    if (presentsOnGrid()) {
        if (m_->frameLog != nullptr) m_->frameLog->drawn();
        std::this_thread::sleep_until(nextFrame_);
    }
    renderer_->present();
}

void WindowBackend::pacedFrame(const std::function<void()>& frame) {
    frame();
    // The switch waits for the window manager; after the present it takes the
    // idle rest of the slot rather than holding a frame back.
    if (switchAsked_) {
        switchAsked_ = false;
        toggleFullScreen();
    }
    // nextFrame_ is where the next slot starts, or on a grid of presents where
    // the next frame is shown. A frame that ran late, or whose present waited
    // for the display, starts the grid again.
    const auto now = Clock::now();
    nextFrame_ += kFramePeriod;
    if (nextFrame_ - now <= kSlotMargin) nextFrame_ = now;
    else if (!presentsOnGrid()) std::this_thread::sleep_until(nextFrame_);
}

bool WindowBackend::screenshot(const std::filesystem::path& file) {
    return renderer_ && renderer_->screenshot(file);
}

display::Point WindowBackend::windowToContent(int wx, int wy) const {
    // Window coordinates may differ from output pixels on high-density screens.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &pw, &ph);
    return renderer_->toContent(wx * static_cast<double>(pw) / std::max(ww, 1),
                                wy * static_cast<double>(ph) / std::max(wh, 1));
}

void WindowBackend::toggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (m_->frameLog != nullptr) m_->frameLog->mark("fullscreen");
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowBackend::keyPressed(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) return;
    const SDL_Keycode sym = key.keysym.sym;
    // The switch itself waits for this frame's present (pacedFrame).
    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT) != 0)) switchAsked_ = !switchAsked_;
    else if (sym == SDLK_ESCAPE) m_->input.queueWayBack();
}

void WindowBackend::pollEvents() {
    auto& system = m_->system;
    auto& input = m_->input;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_QUIT:
                system.dispatch(system::SystemEventType::Exit);
                m_->quit(0);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    system.queueEvent(system::SystemEventType::Suspend);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    system.queueEvent(system::SystemEventType::Resume);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
                    renderer_->resize(w, h);
                    m_->display.setContentScale(renderer_->scale());
                }
                break;
            case SDL_APP_LOWMEMORY:
                system.queueEvent(system::SystemEventType::LowMemory);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                auto p = e.type == SDL_MOUSEMOTION ? windowToContent(e.motion.x, e.motion.y)
                                                   : windowToContent(e.button.x, e.button.y);
                TouchPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began
                                   : e.type == SDL_MOUSEBUTTONUP ? TouchPhase::Ended
                                                                 : TouchPhase::Moved;
                mouseDown_ = e.type != SDL_MOUSEBUTTONUP;
                input.queueTouch(phase, p.x, p.y, 0);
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
                input.queueTouch(phase, p.x, p.y, 0);  // one finger plays, like the mouse
                break;
            }
            case SDL_MOUSEWHEEL: {
                // A notch drags what lies under the pointer 40 points, as a
                // finger would: turned away from the player, the content comes down.
                constexpr double kPointsPerNotch = 40;
                const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
                const double dx = -flip * e.wheel.preciseX * kPointsPerNotch;
                const double dy = flip * e.wheel.preciseY * kPointsPerNotch;
                if (dx == 0 && dy == 0) break;
                auto p = windowToContent(e.wheel.mouseX, e.wheel.mouseY);
                input.queueScroll(p.x, p.y, dx, dy);
                break;
            }
            case SDL_KEYDOWN:
                keyPressed(e.key);
                break;
            default:
                break;
        }
    }
}

}  // namespace nz::platform::runtime
