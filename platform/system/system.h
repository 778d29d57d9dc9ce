// System information and services: platform name, environment, idle timer,
// status bar, opening an address outside the app, exit, and the app's
// suspend, resume, exit and low-memory events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/time.h"

namespace nz::platform {
class Console;
}

namespace nz::platform::system {

enum class SystemEventType { Start, Suspend, Resume, Exit, LowMemory };
const char* toString(SystemEventType type);  // "applicationSuspend", ...

struct SystemEvent {
    SystemEventType type;
};

// What the system does outside the process, replaceable for tests.
struct SystemBackend {
    std::function<bool(const std::string& url)> launchUrl;  // true when handed over
    std::function<void(bool enabled)> idleTimer;           // false keeps the screen awake
    std::function<void(bool hidden)> statusBar;
    std::function<void(int code)> exit;
};

// The real backend: addresses go to the desktop's opener (SDL_OpenURL).
SystemBackend desktopBackend(std::function<void(int)> exit);
// Headless runs: the same, but an address is only observed (onUrl), never opened.
SystemBackend headlessBackend(std::function<void(int)> exit);

class System {
public:
    System(Console& console, SystemBackend backend, std::string platformName, std::string environment);

    const std::string& platformName() const { return platformName_; }
    const std::string& environment() const { return environment_; }
    void setPlatformName(std::string name) { platformName_ = std::move(name); }
    void setEnvironment(std::string environment) { environment_ = std::move(environment); }

    void setIdleTimer(bool enabled);
    bool idleTimer() const { return idleTimer_; }
    void setStatusBarHidden(bool hidden);

    // Opens http, https and market addresses outside the app; anything else is
    // refused with a console line. Returns whether it was handed over.
    bool openURL(std::string_view url);
    void exit(int code = 0);

    time::Handle addListener(std::function<void(const SystemEvent&)> listener);
    // Queued now, delivered at the frame's input step.
    void queueEvent(SystemEventType type) { queue_.push_back(type); }
    void deliver();
    void dispatch(SystemEventType type);

    // Observers of what left the app (trace).
    std::function<void(std::string_view url)> onUrl;

private:
    struct Listener {
        std::shared_ptr<bool> alive;
        std::function<void(const SystemEvent&)> fn;
    };
    Console& console_;
    SystemBackend backend_;
    std::string platformName_;
    std::string environment_;
    bool idleTimer_ = true;
    std::vector<SystemEventType> queue_;
    std::vector<Listener> listeners_;
};

}  // namespace nz::platform::system
