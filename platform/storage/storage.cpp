// Where files live, by the XDG base-directory rules.
#include "platform/storage/storage.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace nz::platform::storage {

Storage::Storage(std::filesystem::path documents, std::filesystem::path resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);  // a failure shows when a file is written
}

std::filesystem::path Storage::xdgBaseDir(std::string_view value, std::string_view home, std::string_view underHome) {
    // A relative value such as "data" falls through to home, as if the variable were unset.
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    if (!home.empty() && home.front() == '/') return std::filesystem::path(home) / underHome;
    return {};
}

std::filesystem::path Storage::defaultDocumentsDirFrom(std::string_view xdgDataHome, std::string_view home,
                                                       const Say& say) {
    const auto base = xdgBaseDir(xdgDataHome, home, ".local/share");
    if (!base.empty()) return base / "nimbet-zindles";
    std::error_code ec;
    // If the current folder cannot be read, current_path() gives an empty path and this is the
    // relative "documents".
    auto here = std::filesystem::current_path(ec) / "documents";
    if (say) say("No home folder (HOME is unset and the password database names none); saved files go to " + here.string());
    return here;
}

std::filesystem::path Storage::defaultDocumentsDir(const Say& say) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // getenv() may return null, which a string_view cannot be built from; an empty string counts
    // as unset.
    return defaultDocumentsDirFrom(xdg != nullptr ? xdg : "", homeDir().string(), say);
}

std::filesystem::path Storage::homeDirFrom(std::string_view homeVariable, std::string_view passwordHome) {
    for (const auto home : {homeVariable, passwordHome}) {
        if (!home.empty() && home.front() == '/') return std::filesystem::path(home);
    }
    return {};
}

std::filesystem::path Storage::homeDir() {
    const char* variable = std::getenv("HOME");
    // An absolute HOME settles it without asking the password database.
    if (variable != nullptr && *variable == '/') return variable;
    std::string passwordHome;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it has no fixed limit, hence the fallback size. The strings that
    // entry points to live in this buffer, so pw_dir is copied out before the buffer goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry shows as a return of 0 with found left null, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        passwordHome = found->pw_dir;
    return homeDirFrom(variable != nullptr ? variable : "", passwordHome);
}

std::filesystem::path Storage::defaultResourceDir(const std::filesystem::path& executable,
                                                  const std::filesystem::path& installed) {
    std::error_code ec;
    auto beside = executable.parent_path() / "resources";
    // Without an installed folder to try, the path beside the binary is returned even if it does
    // not exist.
    if (std::filesystem::is_directory(beside, ec) || installed.empty()) return beside;
    // An absolute installed replaces the binary's folder; a relative one joins it: /opt/bin with
    // ../share gives /opt/share.
    auto there = (executable.parent_path() / installed).lexically_normal();
    if (std::filesystem::is_directory(there, ec)) return there;
    return beside;
}

}  // namespace nz::platform::storage
