// Leak reports the sanitizer build must not stop on: memory that system libraries keep until the
// process ends (never our own code). LeakSanitizer asks for this list by the function's name.
//   libdbus-1   the session-bus link that SDL's video system opens on X11 and keeps
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
