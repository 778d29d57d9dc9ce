#include "platform/runtime/headless_backend.h"

#include <ctime>

#include "platform/audio/recording/recording_audio.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"

namespace nz::platform::runtime {

HeadlessBackend::HeadlessBackend(Options options)
    : options_(options),
      quitSignals_(options_.quitOnSignals ? std::make_unique<system::QuitSignals>() : nullptr) {}

HeadlessBackend::~HeadlessBackend() { close(); }

// An address is only observed, never opened.
system::SystemBackend HeadlessBackend::systemBackend(std::function<void(int code)> exit) const {
    return system::headlessBackend(std::move(exit));
}

bool HeadlessBackend::open(const Modules& modules) {
    m_.emplace(modules);
    m_->time.useVirtualWallClock(options_.wallClock.value_or(static_cast<std::int64_t>(std::time(nullptr))));
    renderer_ = render::Renderer::headless(m_->console, options_.scale);
    m_->display.setContentScale(options_.scale);
    return true;
}

std::unique_ptr<audio::Audio> HeadlessBackend::makeAudio(const std::filesystem::path& resources) {
    // Channels free by the virtual clock, as the recorder models them: the real mixer runs
    // on real time, so it would refuse plays at random as virtual time outruns it.
    auto& time = m_->time;
    return std::make_unique<audio::RecordingAudio>(
        m_->console.warnings(), [&time] { return static_cast<std::int64_t>(time.now()); },
        audio::RecordingOptions{.resourceDir = resources, .keepCalls = false});
}

void HeadlessBackend::close() { renderer_.reset(); }

double HeadlessBackend::clock(std::uint64_t frame) { return static_cast<double>(frame) * Runtime::kFrameMs; }

void HeadlessBackend::pollEvents() {
    if (quitSignals_) takeQuitSignal();
}

bool HeadlessBackend::screenshot(const std::filesystem::path& file) {
    if (!renderer_) return false;
    renderer_->draw(m_->display);
    return renderer_->screenshot(file);
}

// The window's quit path: the exit event, then the end of the run, with the
// shell's code for a run ended by that signal.
void HeadlessBackend::takeQuitSignal() {
    const auto signal = quitSignals_->take();
    if (!signal) return;
    m_->console.print(std::string("Quitting on ") + system::signalName(*signal));
    m_->system.dispatch(system::SystemEventType::Exit);
    m_->quit(128 + *signal);
}

}  // namespace nz::platform::runtime
