// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes, even where a test took its write bits away.
#pragma once

#include <filesystem>
#include <string_view>

namespace nz::platform::headless {

class TempDir {
public:
    // `prefix` starts the folder's name, so a leftover says whose it was.
    explicit TempDir(std::string_view prefix = "nz-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nz::platform::headless
