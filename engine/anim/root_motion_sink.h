#pragma once
// A component that moves its object for root motion instead of the transform being set directly:
// the character mover implements it, so that a clip's root motion collides and slides like any
// other movement of the character.
#include "engine/core/vec3.h"

namespace fd {

class RootMotionSink {
 public:
  // `world_delta`: metres in world space to move the object by in this frame.
  virtual void apply_root_motion(Vec3 world_delta) = 0;

 protected:
  ~RootMotionSink() = default;  // never owned through this interface
};

}  // namespace fd
