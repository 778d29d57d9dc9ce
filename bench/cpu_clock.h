// Frame times for the benchmarks, in the thread's own CPU time: on a busy
// machine, wall time counts other programs' turns.
#pragma once

#include <ctime>

namespace nz::bench {

// Milliseconds of this thread's CPU time.
inline double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double msSince(double start) { return cpuNow() - start; }

}  // namespace nz::bench
