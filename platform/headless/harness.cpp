/*
 * Translates the test's options into runtime options and builds the runtime with a system backend
 * that records requests instead of carrying them out.
 */
#include "platform/headless/harness.h"

#include <cstdlib>

namespace nz::platform::headless {

std::filesystem::path Harness::builtResources() {
    // A non-empty environment variable wins over the path compiled in.
    if (const char* env = std::getenv("NZ_RESOURCE_DIR"); env != nullptr && *env != '\0') return env;
#ifdef NZ_RESOURCE_DIR
    return NZ_RESOURCE_DIR;
#else
    return "build/resources";
#endif
}

namespace detail {

HarnessState::HarnessState(const HarnessOptions& options)
    : folder("nz-test"), documents(options.documentsDir.empty() ? folder.path() : options.documentsDir) {
    RuntimeOptions r;
    r.headless = !options.window;
    // A headless run needs no flag here; only a window has to be told to use the virtual clock.
    r.windowVirtualClock = options.window && !options.realClock;
    r.scale = options.scale;
    r.documentsDir = documents;
    r.resourceDir = options.resourceDir.empty() ? Harness::builtResources() : options.resourceDir;
    r.platformName = options.platformName;
    r.echoConsole = options.echoConsole;
    r.virtualWallClock = options.wallClock;
    r.seed = options.seed;
    r.recording = true;
    r.traceDir = options.traceDir;
    r.frameLog = options.frameLog;
    system::SystemBackend backend;
    // The callbacks hold their own shared references to the lists, so they do not depend on this
    // object's address or lifetime.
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

// The runtime goes before its documents folder.
HarnessState::~HarnessState() { ownedRuntime.reset(); }

}  // namespace detail

}  // namespace nz::platform::headless
