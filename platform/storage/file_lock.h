// An advisory lock shared with other processes: flock(2) on a lock file,
// held while the object lives. Copies of the game that share a documents
// folder take it around every change of a saved file.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/storage/plain_file.h"

namespace nz::platform::storage {

// The documents folder's lock file: a change of any file there is made
// holding it, so that two copies of the game never interleave theirs.
inline constexpr std::string_view kDocumentsLockName = ".lock";

class FileLock {
public:
    enum class State {
        Held,         // this object holds the lock
        Busy,         // another holder kept it past the patience
        Unavailable,  // the lock file could not be opened (error() says why)
    };

    // Creates the lock file when it is missing and takes the lock, waiting up
    // to `patience` while another process holds it. `onBusy` is told once,
    // before the wait, when the first attempt finds the lock taken.
    static FileLock acquire(const std::filesystem::path& path, std::chrono::milliseconds patience,
                            const std::function<void()>& onBusy = {});

    FileLock(FileLock&&) noexcept = default;
    FileLock& operator=(FileLock&&) noexcept = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Closing the file gives the lock back.
    ~FileLock() = default;

    bool held() const { return state_ == State::Held; }
    State state() const { return state_; }
    // The errno of a failed open or lock; 0 while held.
    int error() const { return error_; }

private:
    FileLock() = default;

    PlainFile file_;
    State state_ = State::Unavailable;
    int error_ = 0;
};

}  // namespace nz::platform::storage
