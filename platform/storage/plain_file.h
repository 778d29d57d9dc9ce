// Plain files opened the careful way: only a regular file, never waiting on a
// pipe or device in its place, with the system's error text for the console.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nz::platform::storage {

// An owned file descriptor, closed when it goes.
class PlainFile {
public:
    PlainFile() = default;
    explicit PlainFile(int fd) : fd_(fd) {}
    ~PlainFile() { close(); }
    PlainFile(PlainFile&& other) noexcept : fd_(other.fd_), error_(other.error_) { other.fd_ = -1; }
    PlainFile& operator=(PlainFile&& other) noexcept;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // `flags` are open(2)'s; O_NONBLOCK and O_CLOEXEC are always added, so a
    // FIFO in the file's place cannot hold the caller. Anything but a regular
    // file is refused (EISDIR for a folder, EINVAL for the rest). Add
    // O_NOFOLLOW to refuse a symbolic link (ELOOP).
    static PlainFile open(const std::filesystem::path& path, int flags, unsigned mode = 0644);

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The errno of the failed open.
    int error() const { return error_; }
    // Size in bytes of the open file.
    std::optional<std::size_t> size() const;
    // Writes all of `data`; false with errno set on failure.
    bool writeAll(std::string_view data) const;
    // Reads to the end; nothing on a read error.
    std::optional<std::string> readAll() const;
    // False with errno set when the system reports a failure on closing.
    bool close();

private:
    int fd_ = -1;
    int error_ = 0;
};

// "PATH: reason", the system's wording of `error`.
std::string errorText(const std::filesystem::path& path, int error);

}  // namespace nz::platform::storage
