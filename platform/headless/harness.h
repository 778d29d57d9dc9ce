// The headless harness for tests: a Runtime with a virtual clock, a fresh
// temporary documents folder (removed afterwards) unless a test shares one,
// the built resources, a quiet console that still records, and a recording
// system backend.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "platform/headless/temp_dir.h"

namespace nz::platform::headless {

struct HarnessOptions {
    double scale = 1;
    std::filesystem::path resourceDir;  // empty: the build's resources
    std::string platformName = "Linux";
    bool echoConsole = false;
    std::int64_t wallClock = 1'800'000'000;  // a fixed start for the wall clock
    std::optional<std::uint64_t> seed;       // the run's seed; empty: the runtime's headless one
    std::filesystem::path traceDir;          // write the run trace here; empty: none
    std::filesystem::path documentsDir;      // a folder shared with another run; empty: a fresh one
    // A real window, its events through the window's own path (desktop_events.h);
    // needs a display (virtual_display.h). It runs on the virtual clocks unless
    // `realClock` (the window benchmark), where only runtime().run() paces it.
    bool window = false;
    bool realClock = false;
    std::filesystem::path frameLog;  // the frame-timing log; empty: none
};

namespace detail {
// Built before the Driver base, which needs the runtime.
struct HarnessState {
    explicit HarnessState(const HarnessOptions& options);
    ~HarnessState();
    HarnessState(const HarnessState&) = delete;
    HarnessState& operator=(const HarnessState&) = delete;
    TempDir folder;
    std::filesystem::path documents;
    std::shared_ptr<std::vector<std::string>> urls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<int>> exits = std::make_shared<std::vector<int>>();
    std::unique_ptr<Runtime> ownedRuntime;
};
}  // namespace detail

class Harness : private detail::HarnessState, public Driver {
public:
    explicit Harness(HarnessOptions options = {}) : detail::HarnessState(options), Driver(*ownedRuntime) {}
    using Driver::runtime;

    const std::filesystem::path& documentsDir() const { return documents; }
    const std::vector<std::string>& consoleLines() { return runtime().console().lines(); }

    // What the system backend was asked to do.
    const std::vector<std::string>& openedUrls() const { return *urls; }
    const std::vector<int>& exitCodes() const { return *exits; }

    // The build's resource folder, as compiled into the tests.
    static std::filesystem::path builtResources();
};

}  // namespace nz::platform::headless
