// A run in a desktop window: the real clock, the desktop's events turned into
// touches, scrolls and app events, and every frame drawn and presented, the
// content fitted to the window and centred, on a 60 Hz grid. F11 and Alt+Enter
// toggle full screen; Escape asks for the way back.
#pragma once

#include <chrono>

#include "platform/display/display.h"
#include "platform/runtime/backend.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace nz::platform::runtime {

class WindowBackend final : public Backend {
public:
    struct Options {
        // The headless clocks in place of the real ones: exactly 1000/60 ms a
        // frame, and a wall clock from `wallClock` (now when empty).
        bool virtualClock = false;
        std::optional<std::int64_t> wallClock;
    };

    explicit WindowBackend(Options options) : options_(options) {}
    ~WindowBackend() override;

    // The wall clock: each run plays differently.
    std::optional<std::uint64_t> freshSeed() const override;
    system::SystemBackend systemBackend(std::function<void(int code)> exit) const override;
    bool open(const Modules& modules) override;
    std::unique_ptr<audio::Audio> makeAudio(const std::filesystem::path& resources) override;
    void close() override;
    render::Renderer* renderer() override { return renderer_.get(); }

    double clock(std::uint64_t frame) override;
    void pollEvents() override;
    void present() override;
    // 60 frames a second at most, each started on a 60 Hz grid.
    void pacedFrame(const std::function<void()>& frame) override;
    bool screenshot(const std::filesystem::path& file) override;

private:
    bool fail();
    // A software window waits before its present, not after it (present()).
    bool presentsOnGrid() const;
    display::Point windowToContent(int wx, int wy) const;
    void toggleFullScreen();
    void keyPressed(const SDL_KeyboardEvent& key);

    Options options_;
    std::optional<Modules> m_;
    SDL_Window* window_ = nullptr;  // owned; destroyed after the renderer
    std::unique_ptr<render::Renderer> renderer_;
    std::uint64_t realStart_ = 0;
    std::chrono::steady_clock::time_point nextFrame_;  // the start of the next frame's slot
    bool switchAsked_ = false;  // F11 pressed: switched after this frame's present
    bool mouseDown_ = false;
};

}  // namespace nz::platform::runtime
