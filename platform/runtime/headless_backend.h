// A run without a window: a virtual clock of exactly 1000/60 ms a frame,
// software drawing into an image only when a picture is asked for, and the quit
// signals (when asked for) as its only events. Tests, scripts and soak runs use it.
#pragma once

#include "platform/runtime/backend.h"
#include "platform/system/quit_signals.h"

namespace nz::platform::runtime {

class HeadlessBackend final : public Backend {
public:
    struct Options {
        double scale = 1;                           // device pixels per content point
        std::optional<std::int64_t> wallClock;      // the wall clock's start, seconds; empty: now
        // SIGTERM and SIGINT end the run at the next frame. Blocks them
        // process-wide, so the backend is made before any thread starts.
        bool quitOnSignals = false;
    };

    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;

    std::optional<std::uint64_t> freshSeed() const override { return std::nullopt; }
    system::SystemBackend systemBackend(std::function<void(int code)> exit) const override;
    bool open(const Modules& modules) override;
    std::unique_ptr<audio::Audio> makeAudio(const std::filesystem::path& resources) override;
    void close() override;
    render::Renderer* renderer() override { return renderer_.get(); }

    double clock(std::uint64_t frame) override;
    void pollEvents() override;
    void present() override {}
    void pacedFrame(const std::function<void()>& frame) override { frame(); }
    bool screenshot(const std::filesystem::path& file) override;

private:
    void takeQuitSignal();

    Options options_;
    std::unique_ptr<system::QuitSignals> quitSignals_;
    std::optional<Modules> m_;
    std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace nz::platform::runtime
