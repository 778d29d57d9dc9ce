// Addresses leaving the app: the desktop's opener is handed the address and
// nothing of it is left behind; a headless run opens nothing at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/headless/harness.h"
#include "platform/runtime/runtime.h"

using namespace nz::platform;
namespace fs = std::filesystem;

namespace {

// A quiet headless runtime with recording services, its files in `documents`.
RuntimeOptions headlessOptions(const fs::path& documents) {
    RuntimeOptions options;
    options.headless = true;
    options.recording = true;
    options.echoConsole = false;
    options.documentsDir = documents;
    options.resourceDir = nz::platform::headless::Harness::builtResources();
    return options;
}

// A stand-in `xdg-open` first on PATH that writes the address it was given.
class FakeOpener {
public:
    FakeOpener() : folder_(fs::temp_directory_path() / ("nz-opener-" + std::to_string(::getpid()))) {
        fs::create_directories(folder_);
        const fs::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (folder_ / "opened.tmp").string()
                              << "\"\nmv \"" << (folder_ / "opened.tmp").string() << "\" \"" << opened().string()
                              << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        ::setenv("PATH", (folder_.string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~FakeOpener() {
        if (oldPath_) ::setenv("PATH", oldPath_->c_str(), 1);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    fs::path opened() const { return folder_ / "opened"; }
    // What the opener was given, once it has run (a real process: it is waited for, at most ten seconds).
    std::optional<std::string> waitForAddress() const {
        for (int i = 0; i < 1000 && !fs::exists(opened()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opened());
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path folder_;
    std::optional<std::string> oldPath_;
};

// True when this process has a child, running or a zombie.
bool hasChildren() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) != -1 || errno != ECHILD;
}

TEST(System, TheDesktopOpenerGetsTheAddressAndLeavesNoZombie) {
    ASSERT_FALSE(hasChildren());
    FakeOpener opener;
    const auto backend = system::desktopBackend([](int) {});
    const std::string address = "https://example.org/a?b=c&d='e' f";
    ASSERT_TRUE(backend.launchUrl(address));
    EXPECT_EQ(opener.waitForAddress(), address);
    EXPECT_FALSE(hasChildren());
}

TEST(System, AHeadlessRunObservesAnAddressAndOpensNothing) {
    FakeOpener opener;
    nz::platform::headless::TempDir documents;
    Runtime runtime(headlessOptions(documents.path()));
    std::vector<std::string> seen;
    runtime.system().onUrl = [&seen](std::string_view url) { seen.emplace_back(url); };
    EXPECT_TRUE(runtime.system().openURL("https://example.org/"));
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.org/"});
    EXPECT_FALSE(hasChildren());
    EXPECT_FALSE(fs::exists(opener.opened()));
}

// The window gets SIGTERM from SDL as its quit event; without one, either
// signal ends even the longest wait at the next frame, through the exit event.
TEST(System, QuitSignalsEndAHeadlessRunThroughTheExitEvent) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        nz::platform::headless::TempDir documents;
        RuntimeOptions options = headlessOptions(documents.path());
        options.quitOnSignals = true;
        Runtime runtime(options);
        int exits = 0;
        auto listener = runtime.system().addListener([&exits](const system::SystemEvent& e) {
            if (e.type == system::SystemEventType::Exit) ++exits;
        });
        nz::platform::headless::Driver driver(runtime);
        driver.step(3);
        ASSERT_EQ(::raise(signal), 0);  // held back until the next frame takes it
        driver.runFor(1e12);
        EXPECT_EQ(runtime.exitCode(), 128 + signal);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(runtime.console().lines().back(),
                  std::string("Quitting on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT"));
        driver.drag(0, 0, 10, 10, 1e308);  // a quit run plays no more frames, however long the drag
        EXPECT_LT(runtime.time().now(), 1000);
    }
}

}  // namespace
