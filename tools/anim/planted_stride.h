#pragma once
// Walks and runs whose planted foot stays put: each foot follows a path relative to the hip and the
// leg is solved to it, so the stance sweeps the foot back at one steady speed (planted_stride.cpp).
#include <string>

#include "anim_clip.h"

namespace anim_tool {

struct Stride {
  float duty;    // share of the cycle a foot is on the ground
  float reach;   // metres the planted foot travels back, relative to the hip joint, per stance
  float lift;    // metres the swinging foot rises at most
  float drop;    // metres the hips sit below rest on average
  float bounce;  // metres the hips rise and fall about that (twice a cycle)
  float arm, elbow, lean, twist;  // degrees
};

// A looping clip of `keys` keys over `duration` seconds whose root speed is measured on the keys as
// written: played at that speed, the planted foot does not slide.
Clip planted_cycle(std::string name, float duration, int keys, const Stride& s);

}  // namespace anim_tool
