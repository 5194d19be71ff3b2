#pragma once
// Interface values that clips can animate besides transforms: an element's offset and scale in
// canvas units, a group's alpha. The UI module's components implement these, so that animation needs
// no UI header; a clip finds them on its parts by these types.
#include "engine/core/vec3.h"

namespace fd {

// An element placed in canvas units (the UI's rect): clips offset and scale it from its rest values.
class AnimatedRect {
 public:
  virtual Vec3 animated_position() const = 0;  // canvas units (x, y; z is 0)
  virtual Vec3 animated_scale() const = 0;     // factors (x, y; z is 1)
  virtual void set_animated(Vec3 position, Vec3 scale) = 0;

 protected:
  ~AnimatedRect() = default;
};

// A group whose alpha fades everything below it: clips multiply its rest alpha.
class AnimatedFade {
 public:
  virtual float animated_alpha() const = 0;
  virtual void set_animated_alpha(float alpha) = 0;

 protected:
  ~AnimatedFade() = default;
};

}  // namespace fd
