/*
 * Moves the camera once per frame in late_update: it works out the wanted place, eases towards it
 * from the current position, shortens the result at a wall and then aims. Easing starts from the
 * last shortened place, so the camera comes in at once but drifts back out gradually.
 */
#include "engine/kits/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace fd {

void FollowCamera::late_update() {
  const SceneObject* t = get(target);
  if (!t) return;
  const Vec3 look = t->position() + Vec3{0, look_height, 0};
  Vec3 want = t->position() + (behind ? Quat::from_heading(t->heading()).rotate(offset) : offset);
  float dt = world().time().delta;
  // The exponential makes the easing independent of frame rate: at sharpness 4 half the gap closes
  // in about 0.17 s.
  float k = sharpness > 0 && !snap_ ? 1 - std::exp(-sharpness * dt) : 1;
  // Cleared only once a target was found, so a camera enabled without one still snaps when it gets
  // one.
  snap_ = false;
  Vec3 at = object().position();
  Vec3 place = at + (want - at) * k;
  if (const PhysicsWorld* physics = world().system<PhysicsWorld>()) {
    if (auto hit = physics->line_test(look, place, t->id())) {
      const Vec3 along = place - look;
      const float length = std::sqrt(dot(along, along));
      const float keep = std::max(hit->distance - std::max(wall_margin, 0.0f), 0.0f);
      if (length > 0) place = look + along * (keep / length);
    }
  }
  object().set_position(place);
  object().look_at(look);
}

void FollowCamera::describe(TypeBuilder<FollowCamera>& t) {
  t.field("target", &FollowCamera::target)
      .field("offset", &FollowCamera::offset)
      .field("behind", &FollowCamera::behind)
      .field("lookHeight", &FollowCamera::look_height)
      .field("sharpness", &FollowCamera::sharpness)
      .field("wallMargin", &FollowCamera::wall_margin);
}

}  // namespace fd
