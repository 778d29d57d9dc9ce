// Fontconfig keeps its configuration cache for the life of the process; tell
// LeakSanitizer so, and the kinds' own leaks still fail the run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
