// Programmer errors: an invariant only a bug can break (a null that cannot
// be, an index out of its range). Checked in debug builds, the sanitizer
// build among them, where a broken one names itself on stderr and stops the
// program; compiled out where NDEBUG is set. Bad outside input is never
// asserted: it gets its console line and a default.
#pragma once

namespace nz::platform {
[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);
}

#ifdef NDEBUG
#define NZ_ASSERT(condition) static_cast<void>(sizeof(condition))
#else
#define NZ_ASSERT(condition) \
    ((condition) ? static_cast<void>(0) : ::nz::platform::assertionFailed(#condition, __FILE__, __LINE__))
#endif
