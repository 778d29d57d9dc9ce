// Where a run's frames come from and where they go: the clock, the events of a
// frame's first step and the drawing of its last. The runtime picks one of two
// backends when it is made: a window (the desktop's events, the real clock, a
// picture presented every frame) or headless (the virtual clock, the quit
// signals, a picture drawn only when one is asked for).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/audio.h"
#include "platform/console/console.h"
#include "platform/display/display.h"
#include "platform/input/input.h"
#include "platform/storage/storage.h"
#include "platform/system/system.h"
#include "platform/time/time.h"
#include "platform/widgets/alerts.h"

namespace nz::platform::render {
class Renderer;
}

namespace nz::platform::runtime {

class FrameLog;

// The runtime's modules a backend feeds and draws; they stand from open() to close().
struct Modules {
    Console& console;
    display::Display& display;
    input::Input& input;
    system::System& system;
    widgets::Alerts& alerts;
    time::Time& time;
    storage::Storage& storage;
    std::function<void(int code)> quit;  // ends the run with this exit code
    FrameLog* frameLog = nullptr;        // the frame-timing log, when the run keeps one
};

// Made first, before any module or thread; opened once the modules stand and
// closed before they go.
class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    // The seed of a run that was given none; empty: the fixed seeds, so the run replays.
    virtual std::optional<std::uint64_t> freshSeed() const = 0;
    // What the system module does outside the process.
    virtual system::SystemBackend systemBackend(std::function<void(int code)> exit) const = 0;

    // Opens the output and sets the display's content scale; false, with a
    // console line, when there is nowhere to show the game.
    virtual bool open(const Modules& modules) = 0;
    // The sound device, its files under `resources`; called after open().
    virtual std::unique_ptr<audio::Audio> makeAudio(const std::filesystem::path& resources) = 0;
    // Frees the output; the modules may go after it.
    virtual void close() = 0;
    // Draws the frames; nullptr until opened.
    virtual render::Renderer* renderer() = 0;

    // Ms since the run began at the start of frame number `frame` (the first is 1).
    virtual double clock(std::uint64_t frame) = 0;
    // A frame's first step: what arrived since the last frame is queued or acted on.
    virtual void pollEvents() = 0;
    // A frame's last step: the frame is drawn, where it is shown.
    virtual void present() = 0;
    // Plays one frame of run(), holding the run to the backend's pace.
    virtual void pacedFrame(const std::function<void()>& frame) = 0;
    // Writes the frame as a PNG, drawing it first where frames are not drawn anyway.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
};

}  // namespace nz::platform::runtime
