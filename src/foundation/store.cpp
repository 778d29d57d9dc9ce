// The small-value store on POSIX files, so that the error text of a failed
// open, write or rename can be reported as the system words it.
#include "foundation/store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace nz::foundation {
namespace {

std::string errorText(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// Writes all of `data`; false with errno set on failure.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

ValueStore::ValueStore(std::filesystem::path documents, Console console, Report report)
    : documents_(std::move(documents)), console_(std::move(console)), report_(std::move(report)) {}

std::optional<std::filesystem::path> ValueStore::pathOf(std::string_view fileName) const {
    // Names come from the settings table; anything that could leave the
    // documents folder is refused.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos || fileName.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    return documents_ / std::string(fileName);
}

void ValueStore::saveValue(std::string_view fileName, std::string_view value) const {
    const auto path = pathOf(fileName);
    if (!path) {
        if (console_) {
            console_("Not a file name in the documents folder: " + std::string(fileName));
        }
        return;
    }
    // The rename below would pass over the file's own permissions, so a file
    // the player cannot write is left as it is, as an open for writing would.
    if (const int probe = ::open(path->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); probe >= 0) {
        ::close(probe);
    } else if (errno != ENOENT) {
        if (console_) {
            console_(errorText(*path, errno));
        }
        return;
    }
    std::string temp = (documents_ / ("." + std::string(fileName) + ".XXXXXX")).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    int error = 0;
    if (fd < 0) {
        error = errno;
    } else {
        if (!writeAll(fd, value) || ::fsync(fd) != 0) {
            error = errno;
        }
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error == 0 && ::rename(name.data(), path->c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(name.data());
        }
    }
    if (error != 0 && console_) {
        console_(errorText(*path, error));
    }
    if (error == 0 && report_) report_(true, fileName, value);
}

std::optional<std::string> ValueStore::loadValue(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    if (!path) {
        return std::nullopt;
    }
    // Without O_NONBLOCK a pipe in the file's place would wait for a writer
    // forever; only a plain file holds a value.
    const int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;  // a folder, or a read error
            break;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    return content;
}

std::string ValueStore::loadValue(std::string_view fileName, std::string_view fallback) const {
    auto value = loadValue(fileName);
    return value ? std::move(*value) : std::string(fallback);
}

void ValueStore::removeFile(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    const int error = !path ? EINVAL : (::unlink(path->c_str()) == 0 ? 0 : errno);
    if (error == 0 && report_) report_(false, fileName, {});
    if (!console_) {
        return;
    }
    if (error == 0) {
        console_("file removed");
    } else {
        console_("file does not exist " + errorText(path.value_or(documents_ / std::string(fileName)), error));
    }
}

bool ValueStore::removeQuietly(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    const bool removed = path && ::unlink(path->c_str()) == 0;
    if (removed && report_) report_(false, fileName, {});
    return removed;
}

}  // namespace nz::foundation
