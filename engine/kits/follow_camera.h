#pragma once
// Keeps its object (a camera) behind and above a target, easing after it, and looking at a point
// `lookHeight` metres above the target's origin. "Behind" is the target's back when `behind` is
// true, else a fixed world direction (`offset` as given).
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class FollowCamera : public Component {
 public:
  ObjectRef target;
  Vec3 offset{0, 4, -7};  // metres from the target, in its own axes when `behind`
  bool behind = true;
  float look_height = 1.2f;
  float sharpness = 4;     // 1/s: how quickly it closes the gap; 0 snaps

  void late_update() override;
  static void describe(TypeBuilder<FollowCamera>& t);
};

}  // namespace fd
