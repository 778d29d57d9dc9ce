/*
 * Blocks SIGTERM and SIGINT so that they stay pending, hands them out one at a time through
 * take(), and restores the earlier signal mask at the end. Blocking and polling both use
 * quitSet(), so the two cannot drift apart.
 */
#include "platform/system/quit_signals.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

namespace nz::platform::system {
namespace {

sigset_t quitSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

QuitSignals::QuitSignals() {
    const sigset_t set = quitSet();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

QuitSignals::~QuitSignals() {
    // Whatever is still pending is dropped, not delivered on unblocking.
    while (take()) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

std::optional<int> QuitSignals::take() {
    const sigset_t set = quitSet();
    const timespec now{0, 0};
    for (;;) {
        // The zero timeout makes this a poll: with nothing pending it fails at once with EAGAIN,
        // which becomes nullopt.
        const int signal = sigtimedwait(&set, nullptr, &now);
        if (signal > 0) return signal;
        if (errno != EINTR) return std::nullopt;
    }
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

}  // namespace nz::platform::system
