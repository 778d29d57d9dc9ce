// The small-value store on POSIX files, so that the error text of a failed
// open, write or rename can be reported as the system words it.
#include "foundation/store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/storage/plain_file.h"

namespace nz::foundation {
namespace {

using platform::storage::errorText;
using platform::storage::PlainFile;

constexpr std::string_view kTempSuffix = ".XXXXXX";

// ".NAME.XXXXXX", where mkstemp puts six letters or digits in place of the Xs.
bool isTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTempSuffix.size() || name[0] != '.') return false;
    const auto suffix = name.substr(name.size() - kTempSuffix.size());
    if (suffix[0] != '.') return false;
    for (const char c : suffix.substr(1))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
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

platform::storage::FileLock ValueStore::lockFor(std::string_view fileName) const {
    const auto lockFile = documents_ / platform::storage::kDocumentsLockName;
    auto lock = platform::storage::FileLock::acquire(lockFile, kLockPatience, [&] {
        if (lockWatch_) lockWatch_(LockEvent::Waiting, fileName);
    });
    // A folder that cannot hold the lock file cannot hold the value either:
    // the save's own line says so. Another copy that keeps the lock for so
    // long is stuck, and waiting longer would hold the game too.
    if (lock.state() == platform::storage::FileLock::State::Busy && console_) {
        console_(lockFile.string() + ": held by another copy of the game for over " +
                 std::to_string(kLockPatience.count()) + " ms; " + std::string(fileName) + " is saved without the lock");
    }
    return lock;
}

void ValueStore::saveValue(std::string_view fileName, std::string_view value) const {
    const auto lock = lockFor(fileName);
    write(fileName, value);
}

void ValueStore::updateValue(std::string_view fileName, const Change& change) const {
    const auto lock = lockFor(fileName);
    auto current = loadValue(fileName);
    if (lockWatch_) lockWatch_(LockEvent::Read, fileName);
    if (auto next = change(std::move(current))) write(fileName, *next);
}

void ValueStore::write(std::string_view fileName, std::string_view value) const {
    const auto path = pathOf(fileName);
    if (!path) {
        if (console_) {
            console_("Not a file name in the documents folder: " + std::string(fileName));
        }
        return;
    }
    // The rename below would pass over the file's own permissions, so a file
    // the player cannot write is left as it is, as an open for writing would.
    // Its size does not matter: a file read as damaged for its size is
    // replaced with what the game holds.
    if (const int probe = ::open(path->c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); probe >= 0) {
        ::close(probe);
    } else if (errno != ENOENT) {
        if (console_) {
            console_(errorText(*path, errno));
        }
        return;
    }
    // Appended, not "." + name: GCC 12 at -O3 warns of a false overlap in that insert.
    std::string leaf = ".";
    leaf.append(fileName).append(kTempSuffix);
    std::string temp = (documents_ / leaf).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    PlainFile out(::mkstemp(name.data()));
    int error = 0;
    if (!out.isOpen()) {
        error = errno;
    } else {
        if (!out.writeAll(value) || ::fsync(out.fd()) != 0) {
            error = errno;
        }
        if (!out.close() && error == 0) {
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
    // Only a plain file holds a value; a pipe in its place must not hold the game.
    const PlainFile in = PlainFile::open(*path, O_RDONLY);
    if (!in.isOpen()) {
        return std::nullopt;
    }
    // Nothing the game writes comes near the bound; a bigger file is damaged,
    // and reading it whole would cost the player seconds at every visit.
    if (in.size().value_or(0) > kMaxValueBytes) {
        if (console_) {
            console_(path->string() + ": larger than " + std::to_string(kMaxValueBytes) +
                     " bytes, read as damaged; the default is used and the next save replaces it");
        }
        return std::nullopt;
    }
    return in.readAll();
}

std::string ValueStore::loadValue(std::string_view fileName, std::string_view fallback) const {
    auto value = loadValue(fileName);
    return value ? std::move(*value) : std::string(fallback);
}

std::string ValueStore::removeFile(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    const int error = !path ? EINVAL : (::unlink(path->c_str()) == 0 ? 0 : errno);
    if (error == 0 && report_) report_(false, fileName, {});
    if (error == 0) return "file removed";
    return "file does not exist " + errorText(path.value_or(documents_ / std::string(fileName)), error);
}

int ValueStore::removeStaleTemporaries() const {
    // Only this store's own temporaries, and only plain files: a save cut
    // short leaves one behind, as big as the value it held. Another copy of
    // the game writes its temporaries holding the lock, so with the lock
    // held every one found is stale; while another keeps it, they wait for
    // the next start.
    const auto lock = platform::storage::FileLock::acquire(documents_ / platform::storage::kDocumentsLockName,
                                                           kLockPatience);
    if (lock.state() == platform::storage::FileLock::State::Busy) return 0;
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(documents_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryName(name) || !entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool ValueStore::removeQuietly(std::string_view fileName) const {
    const auto path = pathOf(fileName);
    const bool removed = path && ::unlink(path->c_str()) == 0;
    if (removed && report_) report_(false, fileName, {});
    return removed;
}

}  // namespace nz::foundation
