// One soak run: a level played with one zindle of its toolbar for a stretch
// of simulated time, in visits that each end by a way out, with the runtime's
// live objects counted against the baseline after every teardown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nz::soak {

struct RunPlan {
    int level = 1;
    int zindle = 0;  // index in the level's toolbar
    double seconds = 120;  // simulated
    std::uint64_t seed = 1;
};

struct RunResult {
    int visits = 0;
    double simulatedSeconds = 0;
    std::vector<std::string> leftovers;  // one line for each count off its baseline after a teardown
};

// The number of zindles in each level's toolbar, level 1 first.
std::vector<int> toolbarSizes();

RunResult play(const RunPlan& plan);

}  // namespace nz::soak
