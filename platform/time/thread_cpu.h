// The calling thread's own CPU time: what a thread spent, not the turns other
// programs took on a busy machine (frame logs, benchmarks).
#pragma once

#include <ctime>

namespace nz::platform::time {

// Milliseconds of the calling thread's CPU time.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace nz::platform::time
