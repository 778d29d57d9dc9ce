// Frame times for the benchmarks, in the thread's own CPU time: on a busy
// machine, wall time counts other programs' turns.
#pragma once

#include "platform/time/thread_cpu.h"

namespace nz::bench {

// Milliseconds of this thread's CPU time.
inline double cpuNow() { return platform::time::threadCpuMs(); }

inline double msSince(double start) { return cpuNow() - start; }

}  // namespace nz::bench
