/*
 * Ordinary lines and warnings both go through one write, which records the line first, then echoes
 * it to a stream if echo is on, and last calls the observers in the order they were added, echo or
 * not.
 */
#include "platform/console/console.h"

#include <cstdio>

namespace nz::platform {

void Console::print(std::string_view line) { write(line, false); }

void Console::warn(std::string_view line) { write(line, true); }

void Console::write(std::string_view line, bool warning) {
    lines_.emplace_back(line);
    if (echo_) {
        std::FILE* out = warning ? stderr : stdout;
        std::fwrite(line.data(), 1, line.size(), out);
        std::fputc('\n', out);
        if (unbuffered_) std::fflush(out);
    }
    for (auto& observer : observers_) observer(line);
}

bool Console::contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace nz::platform
