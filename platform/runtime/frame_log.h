// The frame-timing log of a run: one line a frame with, by the real clock, the
// time since the last frame was presented and the time from the frame's start
// to its present, or to the end of its drawing where it then waits for its
// slot (over 16.7 ms it missed its 60 Hz slot), the main thread's
// CPU time in the frame, the output's size, the open scene and what happened
// then (a full-screen switch, a benchmark's own marks). A benchmark turns it on to
// find the frames a player sees stutter; so can a person playing in a window.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nz::platform {
class Console;
}

namespace nz::platform::runtime {

class FrameLog {
public:
    // The first line of every log: the columns of the lines after it.
    static constexpr std::string_view kHeader = "# frame\tinterval_ms\tframe_ms\tcpu_ms\twidth\theight\tscene\tmarks";

    // Starts `file` afresh; nullptr, with a console line, when it cannot be written.
    static std::unique_ptr<FrameLog> open(const std::filesystem::path& file, Console& console);

    // Called as frame number `frame` starts, and once it has been presented.
    void begin(std::uint64_t frame);
    void presented(int width, int height, std::string_view scene);
    // Called where a frame is drawn but waits for its slot to be shown: its
    // time is then to here, the part that can miss the slot.
    void drawn();
    // Noted on the line of the frame being played; one word, no tabs or spaces.
    void mark(std::string_view word);

private:
    explicit FrameLog(std::ofstream out) : out_(std::move(out)) {}

    std::ofstream out_;
    std::uint64_t frame_ = 0;
    double cpuStart_ = 0;  // ms of the thread's CPU time
    std::chrono::steady_clock::time_point start_;
    std::optional<std::chrono::steady_clock::time_point> drawn_;
    std::optional<std::chrono::steady_clock::time_point> lastPresent_;
    std::string marks_;
};

}  // namespace nz::platform::runtime
