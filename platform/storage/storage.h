// Where files live: the documents folder (the player's saved values) and the
// resource folder (the built assets, read-only).
#pragma once

#include <filesystem>
#include <string_view>

namespace nz::platform::storage {

class Storage {
public:
    Storage(std::filesystem::path documents, std::filesystem::path resources);

    const std::filesystem::path& documentsDir() const { return documents_; }
    const std::filesystem::path& resourceDir() const { return resources_; }
    std::filesystem::path documentsPath(std::string_view name) const { return documents_ / name; }
    std::filesystem::path resourcePath(std::string_view name) const { return resources_ / name; }

    // $XDG_DATA_HOME/nimbet-zindles, or ~/.local/share/nimbet-zindles.
    static std::filesystem::path defaultDocumentsDir();
    // The resources beside the binary, else the installed location.
    static std::filesystem::path defaultResourceDir(const std::filesystem::path& executable);

private:
    std::filesystem::path documents_;
    std::filesystem::path resources_;
};

}  // namespace nz::platform::storage
