// The one-line-at-a-time console output every service prints through. The
// runtime hands in its console's sink; tests hand in a recorder.
#pragma once

#include <functional>
#include <string_view>

namespace nz::platform::services {

using ConsoleSink = std::function<void(std::string_view line)>;

// Prints `line` when a sink is wired; services stay quiet without one.
inline void say(const ConsoleSink& console, std::string_view line) {
    if (console) {
        console(line);
    }
}

}  // namespace nz::platform::services
