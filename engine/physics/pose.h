#pragma once
#include "engine/core/quat.h"
#include "engine/core/vec3.h"

namespace fd {

// Where a physics object is in the world: metres, and a unit rotation.
struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose& o) const {
    return position == o.position && rotation.w == o.rotation.w && rotation.x == o.rotation.x &&
           rotation.y == o.rotation.y && rotation.z == o.rotation.z;
  }
};

}  // namespace fd
