/*
 * Builds SDL wheel and key events by hand and pushes them on SDL's queue, after converting content
 * points to window pixels through the renderer. Nothing reacts until the queue is next read, so a
 * caller has to play a frame afterwards. Window properties take another route: an xprop process is
 * run and its output collected through a pipe.
 */
#include "platform/headless/desktop_events.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

// Handed to posix_spawnp so that xprop inherits this process's environment, including the DISPLAY
// it connects to.
extern char** environ;

namespace nz::platform::headless {

// With the window's corner at content (-10, 0) and a scale of 2, content (5, 20) lands on pixel
// (30, 40). Without a renderer the point comes back unchanged.
display::Point windowPoint(Runtime& runtime, display::Point content) {
    const auto* renderer = runtime.renderer();
    if (renderer == nullptr) return content;
    const display::Point origin = renderer->toContent(0, 0);  // the content point at the window's corner
    return {(content.x - origin.x) * renderer->scale(), (content.y - origin.y) * renderer->scale()};
}

void pushWheel(Runtime& runtime, display::Point content, double notches) {
    const display::Point at = windowPoint(runtime, content);
    const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
    // The pointer is where the wheel turns, as on a desktop.
    if (auto* renderer = runtime.renderer(); renderer != nullptr && renderer->window() != nullptr) {
        SDL_WarpMouseInWindow(renderer->window(), x, y);
        SDL_PumpEvents();
    }
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.timestamp = SDL_GetTicks();
    // The whole count is rounded and the precise one keeps the fraction: 0.4 notches gives y = 0
    // and preciseY = 0.4.
    e.wheel.y = static_cast<Sint32>(std::lround(notches));
    e.wheel.preciseY = static_cast<float>(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    SDL_PushEvent(&e);
}

void pushKey(std::string_view name) {
    const std::string key(name);
    for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event e{};
        e.type = type;
        e.key.timestamp = SDL_GetTicks();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDL_GetKeyFromName(key.c_str());
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        SDL_PushEvent(&e);
    }
}

std::string windowProperty(std::string_view title, std::string_view name) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::vector<std::string> args = {"xprop", "-name", std::string(title), std::string(name)};
    std::vector<char*> argv;
    // argv borrows the strings' own buffers, so `args` must stay unchanged until the spawn is
    // done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, "xprop", &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, before reading; while it stayed open, read() would
    // never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
        // xprop is reaped only after its output is drained, because waiting first could hang both
        // sides on a full pipe.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(fds[0]);
    return out;
}

}  // namespace nz::platform::headless
