/*
 * Turns one frame's keys and axes into throttle and steer; opposite keys cancel, and a key that
 * also drives its axis adds up to 2 before the clamp returns it to 1.
 */
#include "engine/kits/car_input.h"

#include <algorithm>

namespace fd {
namespace {

float held(const InputState& in, const char* a, const char* b) { return in.key(a) || in.key(b) ? 1.0f : 0.0f; }

}  // namespace

CarInput read_car_input(const InputState& in) {
  CarInput keys{held(in, "W", "Up") - held(in, "S", "Down"), held(in, "D", "Right") - held(in, "A", "Left")};
  return combine(keys, {in.axis("Vertical"), in.axis("Horizontal")});
}

CarInput combine(const CarInput& a, const CarInput& b) {
  return {std::clamp(a.throttle + b.throttle, -1.0f, 1.0f), std::clamp(a.steer + b.steer, -1.0f, 1.0f)};
}

}  // namespace fd
