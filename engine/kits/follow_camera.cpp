/*
 * Moves the camera part of the way to its wanted place each late step, then aims it from where it
 * has arrived.
 */
#include "engine/kits/follow_camera.h"

#include <cmath>

#include "engine/core/quat.h"
#include "engine/scene/world.h"

namespace fd {

void FollowCamera::late_update() {
  const SceneObject* t = get(target);
  if (!t) return;
  Vec3 want = t->position() + (behind ? Quat::from_heading(t->heading()).rotate(offset) : offset);
  float dt = world().time().delta;
  // Exponential easing closes the same share of the gap to a still target per second at any frame
  // rate: sharpness 4 over 0.1 s gives 0.33.
  float k = sharpness > 0 ? 1 - std::exp(-sharpness * dt) : 1;
  Vec3 at = object().position();
  object().set_position(at + (want - at) * k);
  object().look_at(t->position() + Vec3{0, look_height, 0});
}

void FollowCamera::describe(TypeBuilder<FollowCamera>& t) {
  t.field("target", &FollowCamera::target)
      .field("offset", &FollowCamera::offset)
      .field("behind", &FollowCamera::behind)
      .field("lookHeight", &FollowCamera::look_height)
      .field("sharpness", &FollowCamera::sharpness);
}

}  // namespace fd
