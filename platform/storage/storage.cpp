#include "platform/storage/storage.h"

#include <cstdlib>
#include <system_error>

namespace nz::platform::storage {

Storage::Storage(std::filesystem::path documents, std::filesystem::path resources)
    : documents_(std::move(documents)), resources_(std::move(resources)) {
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);  // a failure shows when a file is written
}

std::filesystem::path Storage::defaultDocumentsDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "nimbet-zindles";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local/share/nimbet-zindles";
    return std::filesystem::current_path() / "documents";
}

std::filesystem::path Storage::defaultResourceDir(const std::filesystem::path& executable) {
    std::error_code ec;
    auto beside = executable.parent_path() / "resources";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    auto installed = executable.parent_path() / "../share/nimbet-zindles/resources";
    if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    return beside;
}

}  // namespace nz::platform::storage
