#pragma once
// What a fuzz target does when an input breaks a promise of the code under test: says which, and
// aborts, so that libFuzzer (or the mutation loop) keeps the input as a crash. A refusal with a clear
// message is never a fault; only a crash, a hang or an accepted input that misbehaves is.
#include <cstdio>
#include <cstdlib>
#include <string>

#define FD_FUZZ_REQUIRE(cond, what)                                                   \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "fuzz: %s:%d: %s (%s)\n", __FILE__, __LINE__, what, #cond); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace fd::fuzz {

// With FD_FUZZ_SHOW=1 in the environment, says why each refused input was refused: to see that the
// seeds get past the first check (a corpus refused at its first byte fuzzes nothing).
inline void show_refusal(const std::string& reason) {
  static const bool show = [] {
    const char* v = std::getenv("FD_FUZZ_SHOW");
    return v && *v == '1';
  }();
  if (show) std::fprintf(stderr, "refused: %s\n", reason.c_str());
}

}  // namespace fd::fuzz
