/*
 * Wraps one open(2) descriptor for reading and writing whole files. open() hands back either an
 * object holding a regular file or a closed one carrying an errno, so callers test isOpen() first.
 * writeAll() and readAll() loop until the job is done or fails, and moving an object leaves its
 * source closed.
 */
#include "platform/storage/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nz::platform::storage {

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        error_ = other.error_;
        other.fd_ = -1;
    }
    return *this;
}

PlainFile PlainFile::open(const std::filesystem::path& path, int flags, unsigned mode) {
    PlainFile file(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode)));
    if (!file.isOpen()) {
        file.error_ = errno;
        return file;
    }
    struct stat info {};
    // Checked on the open descriptor, not the path, so the file tested is the file used even if
    // the path changes meanwhile.
    if (::fstat(file.fd_, &info) != 0) {
        file.error_ = errno;
    } else if (!S_ISREG(info.st_mode)) {
        file.error_ = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    if (file.error_ != 0) file.close();
    return file;
}

std::optional<std::size_t> PlainFile::size() const {
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
    return static_cast<std::size_t>(info.st_size);
}

bool PlainFile::writeAll(std::string_view data) const {
    while (!data.empty()) {
        // A write may take only part of the data; the rest goes round again.
        const ssize_t n = ::write(fd_, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> PlainFile::readAll() const {
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

bool PlainFile::close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    // Cleared first, so a later close() or the destructor cannot close a number the system has
    // since given to another file.
    fd_ = -1;
    return ::close(fd) == 0;
}

std::string errorText(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

}  // namespace nz::platform::storage
