// The window benchmark (`make bench-window`): a player that runs the game in
// a real window and writes its frame-timing log, and a report that reads such
// logs and prints one table.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace nz::bench::window {

struct PlayOptions {
    std::filesystem::path log;
    std::vector<int> levels{5, 16, 28, 41};
    int switches = 4;  // F11 presses at the end, an even number to end full screen
};

// Plays the run in a window; the process's exit code.
int play(const PlayOptions& options);

// One frame of a log.
struct LoggedFrame {
    double intervalMs = 0;  // since the last present
    double frameMs = 0;     // from the frame's start to its present
    double cpuMs = 0;
    std::string scene;
    std::vector<std::string> marks;
    bool marked(const std::string& word) const;
    // The mark's value after "key=", or "".
    std::string value(const std::string& key) const;
};

// Reads a frame-timing log; empty when it cannot be read.
std::vector<LoggedFrame> readLog(const std::filesystem::path& file);

// The figures of one case of one run.
struct CaseFigures {
    std::string renderer, name;
    int frames = 0;
    double p50 = 0, p95 = 0, max = 0;  // frame interval, ms
    double cpuP50 = 0, cpuMax = 0;     // main-thread CPU a frame, ms
    // Frames over 16.7 ms, start to present, in the second after the scene change (or each switch).
    int lateAfterChange = 0;
    std::vector<int> lateAfterPicks;   // the same after each pick
};

// Every case of one run's log: its levels, each followed by the menu coming
// back from it ("menu5" after "level5"), then "F11", the switches' longest frames.
std::vector<CaseFigures> figuresOf(const std::vector<LoggedFrame>& log);

// Prints the table: each figure the median of the runs given for its renderer and case.
void printTable(std::ostream& out, const std::vector<std::vector<CaseFigures>>& runs);

}  // namespace nz::bench::window
