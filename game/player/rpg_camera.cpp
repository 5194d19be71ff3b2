#include "game/player/rpg_camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"
#include "game/player/player_move.h"

namespace fd {
namespace {

constexpr float kAxisStep = 0.02f;    // the turning speeds are per frame, scaled by this
constexpr float kWallGap = 0.1f;      // m the camera keeps in front of a wall it is pulled to
constexpr std::string_view kWallTag = "Wall";
constexpr float kLowSight = 0.4f;     // m above the member's feet: the low line of sight
constexpr float kNearest = 0.6f;      // m, the closest the low lines bring the camera
constexpr float kSightSpread = 0.45f; // m to each side of the member for the side lines
constexpr float kFacingCos = 0.7f;    // a wall counts when its face turns at most 45 degrees away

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
  // The axes are bounded, but a speed authored or set huge can still overflow: a heading that is
  // no longer finite would turn the camera and the member into NaN, so the last one stands.
  const float turned_x = x + in.axis("Mouse X") * xSpeed * kAxisStep;
  const float turned_y = y - in.axis("Mouse Y") * ySpeed * kAxisStep;
  if (std::isfinite(turned_x)) x = turned_x;
  if (std::isfinite(turned_y)) y = turned_y;
  y = ClampAngle(y, yMinLimit, yMaxLimit);
  const Quat rotation = Quat::euler(y, x, 0);
  object().set_rotation(rotation);

  SceneObject* member = get(target);
  if (!member) return;
  // A member whose walking set is off (a door's scripted pass walks him) keeps the heading he has.
  const auto* walking = member->get<PlayerMove>();
  const bool steered = !walking || walking->enabled();
  if (steered && (in.axis("Horizontal") != 0 || in.axis("Vertical") != 0)) member->set_rotation(Quat::from_heading(x));
  const float wanted = wanted_distance(*member, rotation);
  if (shown_for_ != member->id() || shown_distance_ < 0) {
    shown_distance_ = wanted;  // the first view of a member is a placement, not a change
    shown_for_ = member->id();
    hold_left_ = 0;
  } else {
    glide(wanted, !steered);
  }
  const Vec3 back = rotation.rotate(Vec3{targetSide, 0, 1});
  object().set_position(member->position() - back * shown_distance_ + Vec3{0, targetHeight, 0});
}

float RPGCamera::wanted_distance(const SceneObject& member, const Quat& rotation) const {
  const Vec3 feet = member.position();
  const Vec3 back = rotation.rotate(Vec3{targetSide, 0, 1});
  const Vec3 pivot = feet + Vec3{0, targetHeight, 0};
  const Vec3 place = pivot - back * distance;
  // From the look point, through the member's own capsule (which the line passes), to the camera.
  const Vec3 look{feet.x - targetSide, feet.y + targetHeight, feet.z};
  if (auto hit = line_test(world(), look, place, member.id()); hit && hit->tag == kWallTag) {
    // Where the orbit line meets the plane kWallGap in front of the wall's face.
    const Vec3 pulled = hit->point + hit->normal * kWallGap;
    const float facing = dot(back, hit->normal);
    const float along = std::abs(facing) > 1e-3f ? dot(pivot - pulled, hit->normal) / facing
                                                 : -dot(pulled - pivot, back) / dot(back, back);
    return std::clamp(along, 0.0f, distance);
  }
  return visible_distance(member, rotation);
}

void RPGCamera::glide(float wanted, bool scripted) {
  const float dt = world().time().delta;
  if (scripted) {
    hold_left_ = kHoldAfterPass;
    return;
  }
  if (hold_left_ > 0) {
    hold_left_ -= dt;
    return;
  }
  if (wanted < shown_distance_) {
    shown_distance_ = std::max(wanted, shown_distance_ - kGlideIn * dt);
  } else {
    shown_distance_ = std::min(wanted, shown_distance_ + kGlideOut * dt);
  }
}

float RPGCamera::visible_distance(const SceneObject& member, const Quat& rotation) const {
  // Looking down over a wall, the line from the look point clears its top while the wall still hides
  // the member's legs: then lines from low on the member decide, one down the middle and one at
  // each side (a single line would slip through a doorway while the wall beside it hides him). A
  // "Wall" across any of them brings the camera in along its orbit until it stands on the member's
  // side of that wall.
  const Vec3 feet = member.position();
  const Vec3 back = rotation.rotate(Vec3{targetSide, 0, 1});
  const float flat = std::hypot(back.x, back.z);
  if (flat < 1e-3f) return distance;  // straight overhead: nothing stands between
  const Vec3 side{back.z / flat * kSightSpread, 0, -back.x / flat * kSightSpread};
  const Vec3 far = feet - back * distance + Vec3{0, targetHeight, 0};
  float reach = distance;
  for (const Vec3& offset : {Vec3{}, side, side * -1.0f}) {
    const Vec3 low = feet + offset + Vec3{0, kLowSight, 0};
    auto hit = line_test(world(), low, far + offset, member.id());
    if (!hit || hit->tag != kWallTag) continue;
    // Only a wall standing across the view counts, its face turned to the member; a side line
    // grazing a wall the member walks along does not.
    if ((hit->normal.x * back.x + hit->normal.z * back.z) / flat < kFacingCos) continue;
    // How far behind the member the wall stands, along the camera's own heading.
    const float behind = -((hit->point.x - feet.x) * back.x + (hit->point.z - feet.z) * back.z) / flat;
    reach = std::min(reach, (behind - kWallGap) / flat);
  }
  return std::clamp(reach, kNearest, distance);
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
  // Called from the console, the clamped angle goes to the log (an operation has no result to hand back).
  t.op("ClampAngle", {ArgKind::Float, ArgKind::Float, ArgKind::Float}, [](RPGCamera& c, const std::vector<OpArg>& a) {
    float angle = ClampAngle(std::get<float>(a[0]), std::get<float>(a[1]), std::get<float>(a[2]));
    c.world().log().info("ClampAngle " + std::to_string(angle));
  });
}

}  // namespace fd
