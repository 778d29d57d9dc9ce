// flock(2) with a bounded wait: a holder that never lets go (a stopped
// process) costs the caller its patience, never the game.
#include "platform/storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace nz::platform::storage {
namespace {

// 0 when taken; else EWOULDBLOCK or the error.
int tryLock(int fd) {
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

}  // namespace

FileLock FileLock::acquire(const std::filesystem::path& path, std::chrono::milliseconds patience,
                           const std::function<void()>& onBusy) {
    FileLock lock;
    // Read and write: an exclusive lock over NFS needs a file open for writing.
    lock.file_ = PlainFile::open(path, O_RDWR | O_CREAT, 0644);
    if (!lock.file_.isOpen()) {
        lock.error_ = lock.file_.error();
        return lock;
    }
    int error = tryLock(lock.file_.fd());
    if (error == EWOULDBLOCK) {
        if (onBusy) onBusy();
        // Holders keep it for one read and one replace of a small file: a
        // short poll sees it free soon after, without a thread to time out
        // a blocking flock.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (error == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            error = tryLock(lock.file_.fd());
        }
    }
    if (error == 0) {
        lock.state_ = State::Held;
    } else {
        lock.state_ = error == EWOULDBLOCK ? State::Busy : State::Unavailable;
        lock.error_ = error;
        lock.file_.close();
    }
    return lock;
}

}  // namespace nz::platform::storage
