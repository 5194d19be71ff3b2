/*
 * Maps raw 64-bit draws onto half-open ranges.
 */
#include "engine/scene/random.h"

namespace fd {

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t x;
  // The limit is a multiple of span, so each remainder has equally many draws.
  do { x = engine_(); } while (x >= limit);
  return int(int64_t(lo) + int64_t(x % span));
}

float Random::range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  double unit = double(engine_() >> 11) * (1.0 / 9007199254740992.0);  // 53 bits in [0, 1)
  float v = float(lo + (hi - lo) * unit);
  // Narrowing to float can round up to hi, which is excluded.
  return v < hi ? v : lo;
}

}  // namespace fd
