// Shared test helpers for the service stand-ins: a console recorder and a
// temporary documents folder removed at the end of the test.
#pragma once

#include "platform/services/console_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace nz::platform::services::testing {

struct ConsoleRecorder {
    std::vector<std::string> lines;
    ConsoleSink sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
    // True when some line contains `fragment`.
    bool saw(std::string_view fragment) const {
        for (const auto& line : lines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() /
                ("nz-services-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace nz::platform::services::testing
