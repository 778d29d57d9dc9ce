/*
 * Spawns Xvfb, learns its display number through a pipe and then points DISPLAY and
 * SDL_VIDEODRIVER of this process at it. The constructor saves the old values only after the
 * server has answered, and the destructor puts them back under the same condition before it ends
 * and reaps the child. A non-empty name marks success, so a failed start leaves the environment as
 * it was, while a child that did get spawned is still stopped.
 */
#include "platform/headless/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace nz::platform::headless {

namespace {

constexpr int kStartMs = 10'000;

// Unset and empty stay distinct, so that restore() can unset the one and set the other.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
}

// Reads the display number Xvfb writes once it takes connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kStartMs) <= 0) return {};
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) return {};
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    // The write end stays open across exec, as the number Xvfb writes to it.
    const int writeFd = ::fcntl(fds[1], F_DUPFD, 3);
    ::close(fds[1]);
    const std::string fdText = std::to_string(writeFd);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fdText, "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset"};
    // argv points into the strings of args, so args must not change until the spawn has returned.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(writeFd);
    if (rc != 0) {
        // The destructor signals a pid above 0 only; after a failed spawn there is no child to
        // signal.
        pid_ = -1;
        ::close(fds[0]);
        error_ = std::string("Xvfb could not be started (") + std::strerror(rc) + "); scripts/setup installs it";
        return;
    }
    // The parent holds no write end by now, so a server that exits early ends the read at once
    // instead of running into the timeout.
    const std::string number = readDisplayNumber(fds[0]);
    ::close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not say which display it serves";
        return;
    }
    name_ = ":" + number;
    oldDisplay_ = env("DISPLAY");
    oldDriver_ = env("SDL_VIDEODRIVER");
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
}

VirtualDisplay::~VirtualDisplay() {
    if (ok()) {
        restore("DISPLAY", oldDisplay_);
        restore("SDL_VIDEODRIVER", oldDriver_);
    }
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // A signal may interrupt the wait; without another try the child would stay a zombie.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace nz::platform::headless
