/*
 * Prints a broken condition with its file and line to stderr, flushes it, then aborts the program.
 */
#include "platform/console/assert.h"

#include <cstdio>
#include <cstdlib>

namespace nz::platform {

void assertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace nz::platform
