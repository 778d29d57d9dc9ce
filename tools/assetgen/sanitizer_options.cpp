// Under the sanitizer build, the font and SVG libraries keep process-wide caches that they never
// free; LeakSanitizer is told to ignore those, so the tool's own leaks still fail the build.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libpango-1.0.so\n"
         "leak:libpangoft2-1.0.so\n"
         "leak:libpangocairo-1.0.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libfreetype.so\n"
         "leak:librsvg-2.so\n"
         "leak:libcairo.so\n";
}
