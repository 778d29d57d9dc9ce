/*
 * Sets up a headless, recording Runtime for a test over a temporary documents folder of its own,
 * and deletes that folder afterwards. Addresses and exit codes that would leave the app are
 * appended to lists instead, where a test can read them.
 */
#include "platform/testing/harness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <system_error>

namespace nz::platform::testing {

namespace {

// The process id separates test processes running at once, the counter separates calls within one
// process, and the random part avoids a folder left by an earlier process with the same id.
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() /
                ("nz-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(rd() % 100000));
    std::filesystem::create_directories(base);
    return base;
}

}  // namespace

std::filesystem::path Harness::builtResources() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("NZ_RESOURCE_DIR"); env != nullptr && *env != '\0') return env;
#ifdef NZ_RESOURCE_DIR
    return NZ_RESOURCE_DIR;
#else
    return "build/resources";
#endif
}

namespace detail {

HarnessState::HarnessState(const HarnessOptions& options) : documents(freshFolder()) {
    RuntimeOptions r;
    r.headless = true;
    r.scale = options.scale;
    r.documentsDir = documents;
    r.resourceDir = options.resourceDir.empty() ? Harness::builtResources() : options.resourceDir;
    r.platformName = options.platformName;
    r.echoConsole = options.echoConsole;
    r.virtualWallClock = options.wallClock;
    r.seed = options.seed;
    r.recording = true;
    r.traceDir = options.traceDir;
    system::SystemBackend backend;
    // Returning true makes openURL report the address as handed over.
    backend.launchUrl = [u = urls](const std::string& url) {
        u->push_back(url);
        return true;
    };
    backend.idleTimer = [](bool) {};
    backend.statusBar = [](bool) {};
    backend.exit = [e = exits](int code) { e->push_back(code); };
    r.systemBackend = std::move(backend);
    ownedRuntime = std::make_unique<Runtime>(std::move(r));
}

HarnessState::~HarnessState() {
    // The runtime goes first, so its shutdown still finds the folder. Failures to delete land in
    // ec instead of being thrown out of the destructor.
    ownedRuntime.reset();
    std::error_code ec;
    std::filesystem::remove_all(documents, ec);
}

}  // namespace detail

}  // namespace nz::platform::testing
