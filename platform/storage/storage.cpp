#include "platform/storage/storage.h"

#include <cstdlib>
#include <system_error>

namespace nz::platform::storage {

Storage::Storage(std::filesystem::path documents, std::filesystem::path resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);  // a failure shows when a file is written
}

std::filesystem::path Storage::xdgBaseDir(std::string_view value, std::string_view home, std::string_view underHome) {
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    if (!home.empty() && home.front() == '/') return std::filesystem::path(home) / underHome;
    return {};
}

std::filesystem::path Storage::defaultDocumentsDirFrom(std::string_view xdgDataHome, std::string_view home) {
    const auto base = xdgBaseDir(xdgDataHome, home, ".local/share");
    return base.empty() ? std::filesystem::current_path() / "documents" : base / "nimbet-zindles";
}

std::filesystem::path Storage::defaultDocumentsDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return defaultDocumentsDirFrom(xdg != nullptr ? xdg : "", home != nullptr ? home : "");
}

std::filesystem::path Storage::defaultResourceDir(const std::filesystem::path& executable,
                                                  const std::filesystem::path& installed) {
    std::error_code ec;
    auto beside = executable.parent_path() / "resources";
    if (std::filesystem::is_directory(beside, ec) || installed.empty()) return beside;
    auto there = (executable.parent_path() / installed).lexically_normal();
    if (std::filesystem::is_directory(there, ec)) return there;
    return beside;
}

}  // namespace nz::platform::storage
