/*
 * Names the camera's fields for the type description, picks the camera the player sees and tests
 * points against the see-through cone.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/scene/world.h"

namespace fd {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fov", &Camera::fov)
      .field("near", &Camera::near_clip)
      .field("far", &Camera::far_clip)
      .field("depth", &Camera::depth)
      .field("orthographic", &Camera::orthographic)
      .field("size", &Camera::size)
      .field("clear", &Camera::clear)
      .field("background", &Camera::background)
      .field("target_texture", &Camera::target_texture)
      .field("cutawayFocus", &Camera::cutaway_focus)
      .field("cutawayRadius", &Camera::cutaway_radius);
}

Camera* current_camera(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.find_all<Camera>()) {
    if (!c->enabled() || !c->target_texture.empty()) continue;
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

bool cut_away(const Cutaway& cut, Vec3 point) {
  if (cut.radius <= 0) return false;
  const Vec3 line = cut.focus - cut.eye;
  const float length = std::sqrt(dot(line, line));
  // With the eye on the focus the line has no direction, and dividing by its length would blow up.
  if (length < 1e-4f) return false;
  const Vec3 dir = line * (1 / length);
  const Vec3 p = point - cut.eye;
  const float along = dot(p, dir);
  if (along <= 0 || along >= length - Cutaway::kFocusMargin) return false;
  // The radius changes linearly along the line. With radius 3 and length 10, a point 5 along gets
  // 1 + 2 * 0.5 = 2, and the clear core is 70% of that, 1.4.
  const float r = Cutaway::kEyeRadius + (cut.radius - Cutaway::kEyeRadius) * (along / length);
  const Vec3 off = p - dir * along;
  return std::sqrt(dot(off, off)) < r * (1 - Cutaway::kSoftRim);
}

}  // namespace fd
