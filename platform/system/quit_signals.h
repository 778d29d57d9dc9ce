// SIGTERM and SIGINT for a run without a window: held back while it lives and
// taken by the frame loop, so the run ends through its usual exit path rather
// than dying mid-frame (a window gets them from SDL as its quit event).
#pragma once

#include <csignal>
#include <optional>

namespace nz::platform::system {

class QuitSignals {
public:
    // Blocks both signals in the calling thread and in every thread it starts
    // later; make it before any other thread exists.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal waiting to be taken, if any; it is taken by this call.
    std::optional<int> take();

private:
    sigset_t previous_{};
};

// "SIGTERM", "SIGINT", else "a signal".
const char* signalName(int signal);

}  // namespace nz::platform::system
