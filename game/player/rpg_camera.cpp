#include "game/player/rpg_camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/quat.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/player/player_move.h"

namespace fd {
namespace {

constexpr float kAxisStep = 0.02f;  // the turning speeds are per frame, scaled by this
constexpr float kSearchStep = 0.1f;  // m between the places tried along the orbit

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
  const bool placing = shown_for_ != member->id() || shown_distance_ < 0;
  if (placing) shown_side_ = side_goal_ = targetSide;
  choose_side(*member, rotation);
  const float dt = world().time().delta;
  if (steered) {
    shown_side_ = side_goal_ > shown_side_ ? std::min(side_goal_, shown_side_ + kSideGlide * dt)
                                           : std::max(side_goal_, shown_side_ - kSideGlide * dt);
  }
  const float wanted = free_distance(*member, rotation, shown_side_, distance, kClearance);
  if (placing) {
    shown_distance_ = wanted;  // the first view of a member is a placement, not a change
    shown_for_ = member->id();
    hold_left_ = 0;
  } else {
    glide(wanted, !steered);
    // The glide may lag, never so far that the lens itself would stand inside something.
    shown_distance_ = free_distance(*member, rotation, shown_side_, shown_distance_, kLensClearance);
  }
  object().set_position(place_at(*member, rotation, shown_side_, shown_distance_));
  open_view_to(*member);
}

Vec3 RPGCamera::place_at(const SceneObject& member, const Quat& rotation, float side, float along) const {
  const Vec3 back = rotation.rotate(Vec3{side, 0, 1});
  return member.position() - back * along + Vec3{0, targetHeight, 0};
}

float RPGCamera::free_distance(const SceneObject& member, const Quat& rotation, float side, float limit,
                               float clearance) const {
  const float nearest = std::min(kNearest, distance);
  for (float along = limit; along > nearest; along -= kSearchStep) {
    if (!sphere_test(world(), place_at(member, rotation, side, along), clearance)) return along;
  }
  return nearest;
}

void RPGCamera::choose_side(const SceneObject& member, const Quat& rotation) {
  const float goal_reach = free_distance(member, rotation, side_goal_, distance, kClearance);
  if (goal_reach >= distance) {
    // Free where it is heading: the usual shoulder is taken back as soon as it is free too.
    if (side_goal_ != targetSide && free_distance(member, rotation, targetSide, distance, kClearance) >= distance)
      side_goal_ = targetSide;
    return;
  }
  float best = goal_reach;
  for (float side : {targetSide, 0.0f, -targetSide}) {
    if (side == side_goal_) continue;
    const float reach = free_distance(member, rotation, side, distance, kClearance);
    if (reach > best + kSideGain) {
      best = reach;
      side_goal_ = side;
    }
  }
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

void RPGCamera::open_view_to(const SceneObject& member) {
  auto* lens = get_component<Camera>();
  if (!lens) return;
  lens->cutaway_focus = member.position() + Vec3{0, kCutawayFocus, 0};
  lens->cutaway_radius = kCutawayRadius;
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
