// Shared test helpers for the service stand-ins: a console recorder and a
// temporary documents folder removed at the end of the test.
#pragma once

#include "platform/services/console_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include "platform/headless/temp_dir.h"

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

// A fresh folder, removed afterwards.
using TempDir = platform::headless::TempDir;

}  // namespace nz::platform::services::testing
