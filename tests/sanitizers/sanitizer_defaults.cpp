// Linked into every program of a sanitizer build. Fontconfig and FreeType
// keep caches for the life of the process by design; those are named here so
// that LeakSanitizer stays on and the game's own leaks still fail the run.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libfreetype.so\n";
}
