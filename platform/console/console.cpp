#include "platform/console/console.h"

#include <cstdio>

namespace nz::platform {

void Console::print(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        if (unbuffered_) std::fflush(stdout);
    }
    for (auto& observer : observers_) observer(line);
}

bool Console::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace nz::platform
