// The system's backends (the desktop's opener, or one that only observes
// headless), the schemes an address may leave by, and the app's events.
#include "platform/system/system.h"

#include <SDL2/SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "platform/console/console.h"

namespace nz::platform::system {

const char* toString(SystemEventType type) {
    switch (type) {
        case SystemEventType::Start: return "applicationStart";
        case SystemEventType::Suspend: return "applicationSuspend";
        case SystemEventType::Resume: return "applicationResume";
        case SystemEventType::Exit: return "applicationExit";
        case SystemEventType::LowMemory: return "memoryWarning";
    }
    return "?";
}

namespace {

bool allowedScheme(std::string_view url) {
    auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 0x7F can be.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "market") return true;
    return (scheme == "http" || scheme == "https") && url.substr(colon).starts_with("://");
}

// SDL hands the address to xdg-open as one argument, never through a shell,
// and reaps what it starts, so no opener is left behind as a zombie.
bool openWithDesktop(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

SystemBackend desktopBackend(std::function<void(int)> exit) {
    SystemBackend b;
    b.launchUrl = openWithDesktop;
    b.idleTimer = [](bool) {};
    b.statusBar = [](bool) {};
    b.exit = std::move(exit);
    return b;
}

SystemBackend headlessBackend(std::function<void(int)> exit) {
    SystemBackend b = desktopBackend(std::move(exit));
    b.launchUrl = [](const std::string&) { return true; };
    return b;
}

System::System(Console& console, SystemBackend backend, std::string platformName, std::string environment)
    : console_(console), backend_(std::move(backend)), platformName_(std::move(platformName)),
      environment_(std::move(environment)) {}

void System::setIdleTimer(bool enabled) {
    // Kept even when the backend has no hook, so idleTimer() reports the last request.
    idleTimer_ = enabled;
    if (backend_.idleTimer) backend_.idleTimer(enabled);
}

void System::setStatusBarHidden(bool hidden) {
    if (backend_.statusBar) backend_.statusBar(hidden);
}

bool System::openURL(std::string_view url) {
    if (!allowedScheme(url)) {
        console_.warn("Refused to open address: " + std::string(url));
        return false;
    }
    // The observer hears of an address before the launch and whatever its result, but not of a
    // refused one.
    if (onUrl) onUrl(url);
    return backend_.launchUrl && backend_.launchUrl(std::string(url));
}

void System::exit(int code) {
    if (backend_.exit) backend_.exit(code);
}

time::Handle System::addListener(std::function<void(const SystemEvent&)> listener) {
    // The returned handle shares this flag; once it reads false, dispatch skips the listener and
    // then erases it.
    auto alive = std::make_shared<bool>(true);
    listeners_.push_back({alive, std::move(listener)});
    return time::Handle(alive);
}

void System::deliver() {
    // The queue is emptied before the first call, so an event queued by a listener waits for the
    // next deliver().
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto type : queued) dispatch(type);
}

void System::dispatch(SystemEventType type) {
    SystemEvent event{type};
    // Fixed before the calls, so a listener added by one of them doesn't hear this event. The
    // second bound matters when a listener dispatches in turn and that inner call erases entries.
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!*listeners_[i].alive) continue;
        // Called through a copy, since a listener that adds another may make the vector reallocate
        // and destroy the function while it runs.
        auto fn = listeners_[i].fn;
        fn(event);
    }
    std::erase_if(listeners_, [](const Listener& l) { return !*l.alive; });
}

}  // namespace nz::platform::system
