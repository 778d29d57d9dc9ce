// nz_bench_window: `play LOG [--levels 5,16,28,41]` runs the game in a window
// and writes its frame-timing log; `report LOG...` prints the table of the
// logs given. scripts/bench-window starts the X server and window manager
// each play needs and runs both, once for each renderer.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/window/window_bench.h"

namespace {

constexpr const char* kUsage =
    "usage: nz_bench_window play LOG [--levels 5,16,28,41] [--switches N]\n"
    "       nz_bench_window report LOG...\n";

bool parseLevels(const std::string& text, std::vector<int>& levels) {
    levels.clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        try {
            levels.push_back(std::stoi(item));
        } catch (const std::exception&) {
            return false;
        }
    }
    return !levels.empty();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nz::bench::window;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "play") {
        PlayOptions options{.log = args[1]};
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "--levels" && i + 1 < args.size() && parseLevels(args[i + 1], options.levels)) {
                ++i;
            } else if (args[i] == "--switches" && i + 1 < args.size()) {
                options.switches = std::stoi(args[++i]);
            } else {
                std::cerr << kUsage;
                return 2;
            }
        }
        return play(options);
    }
    if (args.size() >= 2 && args[0] == "report") {
        std::vector<std::vector<CaseFigures>> runs;
        for (std::size_t i = 1; i < args.size(); ++i) {
            auto log = readLog(args[i]);
            if (log.empty()) {
                std::cerr << "nz_bench_window: no frames in " << args[i] << "\n";
                return 1;
            }
            runs.push_back(figuresOf(log));
        }
        printTable(std::cout, runs);
        return 0;
    }
    std::cerr << kUsage;
    return 2;
}
