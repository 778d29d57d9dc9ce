// One Runtime owns one of each platform module and runs the frame: input and
// app events, timers then tweens, per-frame listeners, the physics step, the
// drawing. Its backend (backend.h), a window or headless, chosen once, gives
// the clock, the events and the picture; headless runs advance a virtual clock
// by exactly 1000/60 ms a frame.
// There are no singletons: a test makes a fresh Runtime.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the runtime holds by value; every other module is only handed out by
// reference, so a user includes the module it calls.
#include "platform/console/console.h"
#include "platform/services/services.h"
#include "platform/system/system.h"
#include "platform/time/time.h"
#include "platform/trace/trace.h"

namespace nz::platform::audio {
class Audio;
class RecordingAudio;
}  // namespace nz::platform::audio
namespace nz::platform::display {
class Display;
}
namespace nz::platform::input {
class Input;
}
namespace nz::platform::particles {
class Particles;
}
namespace nz::platform::physics {
class World;
}
namespace nz::platform::render {
class Renderer;
}
namespace nz::platform::runtime {
class Backend;
class FrameLog;
}
namespace nz::platform::scenes {
class SceneManager;
}
namespace nz::platform::storage {
class Storage;
}
namespace nz::platform::textfx {
class TextFx;
}
namespace nz::platform::widgets {
class Alerts;
class Dashboard;
class WebPanel;
}  // namespace nz::platform::widgets

namespace nz::platform {

struct RuntimeOptions {
    bool headless = true;
    double scale = 1;                     // headless content scale (device pixels per point)
    std::filesystem::path documentsDir;   // empty: the XDG data folder
    std::filesystem::path resourceDir;    // empty: beside the binary, else installedResourceDir
    std::filesystem::path executable;     // to find the resources beside it; empty: this process's
    std::string invokedAs;                // argv[0]: finds the binary where the system cannot say (no /proc)
    std::filesystem::path installedResourceDir;  // where an install puts them, from the binary's folder
    std::string platformName = "Linux";
    std::string environment = "device";
    bool echoConsole = true;              // console lines also go to stdout (warnings to stderr)
    std::optional<system::SystemBackend> systemBackend;  // empty: the desktop's
    std::optional<std::int64_t> virtualWallClock;        // headless wall clock base, seconds
    // Recorders in place of the audio device and the outside services (tests).
    bool recording = false;
    std::filesystem::path configFile;                    // deployment configuration; empty: the default
    std::optional<services::DeployConfig> deploy;        // given directly (tests)
    std::filesystem::path traceDir;                      // write the run trace here; empty: none
    // Seeds every random draw of the run; empty: fixed seeds headless (kHeadlessSeed and the
    // particle kit's own), the wall clock in a window.
    std::optional<std::uint64_t> seed;
    // Headless: SIGTERM and SIGINT end the run at the next frame, as the
    // window's quit does. Blocks them process-wide, so only the binary asks.
    bool quitOnSignals = false;
    // A window run on a headless run's clocks: 1000/60 ms a frame, and the wall
    // clock from virtualWallClock (tests of the window's own event path).
    bool windowVirtualClock = false;
    // Write the frame-timing log (frame_log.h) here; empty: none, or in a
    // window $NZ_FRAME_LOG when it is set.
    std::filesystem::path frameLog;
};

class Runtime {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;
    // Headless runs without a seed draw the same numbers every time, so they replay. The
    // harness's wall clock starts at the same number, as the game's seed once did.
    static constexpr std::uint64_t kHeadlessSeed = 1'800'000'000;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // False when a window was asked for and none could be opened.
    bool ok() const { return ok_; }
    bool headless() const { return options_.headless; }
    // The seed of this run's random draws (the game's generator and the particle kit).
    std::uint64_t seed() const { return seed_; }

    Console& console() { return console_; }
    display::Display& display() { return *display_; }
    time::Time& time() { return time_; }
    input::Input& input() { return *input_; }
    physics::World& physics() { return *physics_; }
    widgets::Alerts& alerts() { return *alerts_; }
    audio::Audio& audio() { return *audio_; }
    // The particle-effects kit; its owner calls update() once a frame.
    particles::Particles& particles() { return *particles_; }
    // The text-effects kit: vector fonts and the texts made from them.
    textfx::TextFx& textfx() { return *textfx_; }
    services::ServiceSet& services();
    // The panel drawing the web pop-up (the advert banner); nullptr without one.
    widgets::WebPanel* webPanel() { return webPanel_.get(); }
    // The leaderboard's dashboard overlay; nullptr without a leaderboard.
    widgets::Dashboard* dashboard() { return dashboard_.get(); }
    // The recorders, when the runtime was made with `recording`; nullptr otherwise.
    audio::RecordingAudio* recordingAudio() { return recordingAudio_; }
    services::RecordingServices* recordingServices() { return recordingServices_.get(); }
    scenes::SceneManager& scenes() { return *scenes_; }
    storage::Storage& storage() { return *storage_; }
    system::System& system() { return *system_; }
    render::Renderer* renderer();

    // Starts the run trace in `folder` (console.log, events.jsonl).
    bool startTrace(const std::filesystem::path& folder);
    trace::Trace& trace() { return trace_; }
    // The frame-timing log, when the run keeps one; nullptr otherwise.
    runtime::FrameLog* frameLog() { return frameLog_.get(); }

    // One frame, as described at the top.
    void frame();
    // Frames until the app exits (window mode paces them at 60 a second).
    int run();
    // Draws the tree now and writes it as a PNG.
    bool screenshot(const std::filesystem::path& file);

    // The frame's physics step: the world's own step, which the runtime puts
    // here when it makes the world; a benchmark may time it in its place.
    void setPhysicsStep(std::function<void()> step) { physicsStep_ = std::move(step); }

    bool quitRequested() const { return quit_.has_value(); }
    int exitCode() const { return quit_.value_or(0); }
    void requestQuit(int code) { quit_ = code; }

private:
    void connectTrace();
    void makeAudioAndServices(const std::filesystem::path& resources);

    RuntimeOptions options_;
    std::uint64_t seed_ = 0;
    // The window or headless: made first, as the headless one blocks the quit
    // signals before any thread starts; closed before the modules go.
    std::unique_ptr<runtime::Backend> backend_;
    std::unique_ptr<runtime::FrameLog> frameLog_;
    bool ok_ = true;
    Console console_;
    time::Time time_;
    trace::Trace trace_{[this] { return time_.now(); }};
    std::unique_ptr<storage::Storage> storage_;
    std::unique_ptr<display::Display> display_;
    std::unique_ptr<input::Input> input_;
    std::unique_ptr<physics::World> physics_;
    std::unique_ptr<widgets::Alerts> alerts_;  // holds input_: goes before it
    std::unique_ptr<scenes::SceneManager> scenes_;
    std::unique_ptr<system::System> system_;
    std::unique_ptr<audio::Audio> audio_;
    audio::RecordingAudio* recordingAudio_ = nullptr;  // points into audio_
    std::unique_ptr<services::RecordingServices> recordingServices_;
    services::ServiceSet services_;
    std::unique_ptr<widgets::WebPanel> webPanel_;    // draws services().popup
    std::unique_ptr<widgets::Dashboard> dashboard_;  // draws the leaderboard's dashboard
    std::unique_ptr<particles::Particles> particles_;  // uses display, physics and audio: goes before them
    std::unique_ptr<textfx::TextFx> textfx_;           // uses the display: goes before it
    std::function<void()> physicsStep_;
    std::optional<int> quit_;
    std::uint64_t frames_ = 0;
};

}  // namespace nz::platform
