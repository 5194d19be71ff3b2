// Leak reports the sanitizer build must not stop on: memory that system libraries keep until the
// process ends (never our own code). LeakSanitizer asks for this list by the function's name.
//   libdbus-1   the session-bus link that SDL's video system opens on X11 and keeps
//   libSDL2     72 bytes its audio subsystem allocates when the mixer opens a (dummy) device and
//               keeps after SDL_QuitSubSystem (seen with SDL 2.26, the mixer output's tests)
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n"; }
