/*
 * Builds one tab-separated line a frame: begin() takes the starting clocks, mark() and drawn() may
 * add to them, and presented() works out the times, writes the line and clears both.
 */
#include "platform/runtime/frame_log.h"

#include <cstdio>

#include "platform/console/console.h"
#include "platform/time/thread_cpu.h"

namespace nz::platform::runtime {

using time::threadCpuMs;

std::unique_ptr<FrameLog> FrameLog::open(const std::filesystem::path& file, Console& console) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        console.warn("Frame log " + file.string() + " cannot be written");
        return nullptr;
    }
    out << kHeader << '\n';
    // The constructor is private, out of std::make_unique's reach.
    return std::unique_ptr<FrameLog>(new FrameLog(std::move(out)));
}

void FrameLog::begin(std::uint64_t frame) {
    frame_ = frame;
    // presented() subtracts this, so both must run on the same thread.
    cpuStart_ = threadCpuMs();
    start_ = std::chrono::steady_clock::now();
}

void FrameLog::mark(std::string_view word) {
    if (!marks_.empty()) marks_ += ' ';
    marks_ += word;
}

void FrameLog::drawn() { drawn_ = std::chrono::steady_clock::now(); }

void FrameLog::presented(int width, int height, std::string_view scene) {
    const auto now = std::chrono::steady_clock::now();
    const auto end = drawn_.value_or(now);
    // Left set, it would end the next frame's time too early.
    drawn_.reset();
    using Ms = std::chrono::duration<double, std::milli>;
    // Measured present to present, even after drawn(); the first line has none before it and gets
    // 0.
    const double interval = lastPresent_ ? Ms(now - *lastPresent_).count() : 0.0;
    lastPresent_ = now;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%.3f\t%.3f\t%.3f", interval, Ms(end - start_).count(),
                  threadCpuMs() - cpuStart_);
    out_ << frame_ << '\t' << numbers << '\t' << width << '\t' << height << '\t' << (scene.empty() ? "-" : scene)
         << '\t' << marks_ << '\n';
    marks_.clear();
}

}  // namespace nz::platform::runtime
