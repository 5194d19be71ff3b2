#pragma once
// Keeps its object (a camera) behind and above a target, easing after it, and looking at a point
// `lookHeight` metres above the target's origin. "Behind" is the target's back when `behind` is
// true (by its heading only, so the camera stays level when the target pitches or rolls), else a
// fixed world direction (`offset` as given).
//
// The camera never looks through a wall: when a solid collider (other than the target's) stands
// between the look point and the camera's place, the camera comes in to just in front of it at once.
// Each time it is switched on it starts at its place behind the target rather than easing in from
// wherever it was left.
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
  float wall_margin = 0.4f;  // metres kept in front of a wall between it and the target

  void on_enable() override { snap_ = true; }
  void late_update() override;
  static void describe(TypeBuilder<FollowCamera>& t);

 private:
  bool snap_ = true;
};

}  // namespace fd
