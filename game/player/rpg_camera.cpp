#include "game/player/rpg_camera.h"

#include <algorithm>

#include "engine/core/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

constexpr float kAxisStep = 0.02f;    // the turning speeds are per frame, scaled by this
constexpr float kWallGap = 0.1f;      // m the camera keeps in front of a wall it is pulled to
constexpr std::string_view kWallTag = "Wall";

}  // namespace

float RPGCamera::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void RPGCamera::on_create() {
  x = object().heading();
  y = object().pitch();
  if (auto* body = get_component<RigidBody>()) body->freeze_rotation = true;
}

void RPGCamera::late_update() {
  const InputState& in = world().input();
  x += in.axis("Mouse X") * xSpeed * kAxisStep;
  y -= in.axis("Mouse Y") * ySpeed * kAxisStep;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat rotation = Quat::euler(y, x, 0);
  object().set_rotation(rotation);

  SceneObject* member = get(target);
  if (!member) return;
  if (in.axis("Horizontal") != 0 || in.axis("Vertical") != 0) member->set_rotation(Quat::from_heading(x));
  const Vec3 feet = member->position();
  Vec3 place = feet - rotation.rotate(Vec3{targetSide, 0, 1}) * distance + Vec3{0, targetHeight, 0};
  // From the look point, through the member's own capsule (which the line passes), to the camera.
  const Vec3 look{feet.x - targetSide, feet.y + targetHeight, feet.z};
  if (auto hit = line_test(world(), look, place, member->id()); hit && hit->tag == kWallTag) {
    place = hit->point + hit->normal * kWallGap;
  }
  object().set_position(place);
}

void RPGCamera::describe(TypeBuilder<RPGCamera>& t) {
  t.field("target", &RPGCamera::target)
      .field("targetHeight", &RPGCamera::targetHeight)
      .field("targetSide", &RPGCamera::targetSide)
      .field("distance", &RPGCamera::distance)
      .field("xSpeed", &RPGCamera::xSpeed)
      .field("ySpeed", &RPGCamera::ySpeed)
      .field("yMinLimit", &RPGCamera::yMinLimit)
      .field("yMaxLimit", &RPGCamera::yMaxLimit)
      .field("x", &RPGCamera::x)
      .field("y", &RPGCamera::y);
}

}  // namespace fd
