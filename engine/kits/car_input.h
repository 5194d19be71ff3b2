#pragma once
// What a driver asks of a car in one moment, whatever they drive it with: keys (W/S/A/D and the
// arrows), a pad's stick (the "Vertical" and "Horizontal" axes) or the driving buttons on screen.
#include "engine/scene/input_state.h"

namespace fd {

struct CarInput {
  float throttle = 0;  // -1..1: forward is positive; negative brakes, and reverses from standstill
  float steer = 0;     // -1..1: right is positive
  bool operator==(const CarInput&) const = default;
};

// The keys and axes of this frame. Keys and axes add up (a key may drive an axis too), kept to -1..1.
CarInput read_car_input(const InputState& input);

// Two ways of asking at once add up, kept to -1..1: holding accelerate and brake asks for neither.
CarInput combine(const CarInput& a, const CarInput& b);

}  // namespace fd
