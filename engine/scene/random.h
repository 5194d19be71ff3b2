#pragma once
// Whole random numbers for the game, from one seeded generator (--seed), so a run repeats exactly.
// The mapping to a range is our own rather than a standard distribution's, whose output differs
// between standard libraries.
#include <cstdint>
#include <random>

namespace fd {

class Random {
 public:
  explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
  void seed(uint64_t seed) { engine_.seed(seed); }
  // A whole number in [lo, hi); lo when the range is empty.
  int range(int lo, int hi);
  // A number in [lo, hi).
  float range(float lo, float hi);

 private:
  std::mt19937_64 engine_;
};

}  // namespace fd
