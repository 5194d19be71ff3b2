// The planted-foot stride of the walk and the run (planted_stride.h).
#include "planted_stride.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

namespace anim_tool {

namespace {

// The walk and the run place each foot (the middle of the shoe) on a path relative to the hip joint
// and solve the knee by two-bone IK in the leg's plane, so that during the stance the foot moves
// back at one steady speed: played at the root speed that matches it, the foot stays where it was
// put down. Rig sizes from FamilyRig.json: hip joint 0.9 m up (hips 0.95, leg pivot -0.05), thigh
// 0.45 m, shoe middle 0.44 m below the knee and 0.05 m in front of it (0.01 m up at rest).
constexpr float kHipJoint = 0.9f, kThigh = 0.45f, kShinDown = 0.44f, kShinFwd = 0.05f, kFootRest = 0.01f;

// The foot's place (forward, up) relative to the hip joint's rest place, at phase `ph` of its own
// cycle: down at ph 0 with the foot ahead, then back at a steady speed until `duty`, then swung forward.
std::pair<float, float> foot_path(const Stride& s, float ph) {
  const float front = s.reach / 2;
  if (ph < s.duty) return {front - s.reach * ph / s.duty, kFootRest};
  // The swing leaves and comes down at the stance's own speed (a Hermite curve whose end slopes are
  // the planted foot's), so the foot neither skids at toe-off nor stamps down moving; it swings a
  // little further back and forward than the stance ends on the way, as a real foot does.
  const float t = (ph - s.duty) / (1 - s.duty);
  const float m = -s.reach * (1 - s.duty) / s.duty;  // metres per unit of t
  const float t2 = t * t, t3 = t2 * t;
  const float x = front - s.reach + s.reach * (3 * t2 - 2 * t3) + m * (2 * t3 - 3 * t2 + t);
  return {x, kFootRest + s.lift * std::sin(kPi * t) * (1.2f - 0.4f * t)};
}

// Hips highest over the planted foot and lowest while a leg reaches furthest: from one foot's push-off
// to the other's touch-down (both feet are off the ground in between at these speeds).
float stride_hips(const Stride& s, float ph) {
  const float half = std::fmod(ph, 0.5f), top = s.duty / 2;
  const float rise = half < top ? half / top : half < s.duty ? 1 - (half - top) / top : 0;  // 1 at mid-stance
  return -s.drop - s.bounce * std::cos(kPi * rise);
}

// Hip pitch and knee bend (degrees, the rig's signs: hip negative forward, knee positive back) that put
// the shoe's middle at `fwd`, `up` (root space) with the hip joint at `hip_up`.
std::pair<float, float> leg_ik(float fwd, float up, float hip_up) {
  const float l2 = std::hypot(kShinDown, kShinFwd);
  const float sigma = std::atan2(kShinFwd, kShinDown);  // the shoe's middle sits forward of the shin's line
  const float tz = fwd, ty = up - hip_up;
  const float d = std::min(std::hypot(tz, ty), (kThigh + l2) * 0.999f);
  const float tau = std::atan2(tz, -ty);
  const float alpha = std::acos(std::clamp((kThigh * kThigh + d * d - l2 * l2) / (2 * kThigh * d), -1.0f, 1.0f));
  const float inner = std::acos(std::clamp((kThigh * kThigh + l2 * l2 - d * d) / (2 * kThigh * l2), -1.0f, 1.0f));
  const float a = tau + alpha;          // thigh ahead of the line to the foot: the knee points forward
  const float shin = a - (kPi - inner);  // the line knee -> shoe middle
  const float knee = a - (shin - sigma);
  return {-a * 180 / kPi, knee * 180 / kPi};
}

// Where the shoe's middle is (forward, up in root space) for a hip pitch and knee bend: the check of leg_ik.
std::pair<float, float> leg_fk(float hip_deg, float knee_deg, float hip_up) {
  const float a = -hip_deg * kPi / 180, a2 = a - knee_deg * kPi / 180;
  const float kz = kThigh * std::sin(a), ky = hip_up - kThigh * std::cos(a);
  return {kz + kShinFwd * std::cos(a2) + kShinDown * std::sin(a2),
          ky + kShinFwd * std::sin(a2) - kShinDown * std::cos(a2)};
}

void planted_gait(Pose& p, const Stride& s, float ph) {
  const float hips = stride_hips(s, ph);
  const float hip_up = kHipJoint + hips;
  for (int side = 0; side < 2; ++side) {
    const float own = std::fmod(ph + 0.5f * side, 1.0f);
    const auto [fwd, up] = foot_path(s, own);
    const auto [hip, knee] = leg_ik(fwd, up, hip_up);
    p.rot[side ? "upper_leg_r" : "upper_leg_l"] = {hip, 0, 0};
    p.rot[side ? "lower_leg_r" : "lower_leg_l"] = {knee, 0, 0};
  }
  // The left foot is furthest ahead at phase 0, so the left arm is furthest back then (and the
  // pelvis turns with the leading leg, the shoulders against it).
  const float c = std::cos(2 * kPi * ph);
  p.rot["hips"] = {0, -2 * c, 0};  // more would sweep the planted foot sideways
  p.rot["torso"] = {s.lean, s.twist * c, 0};
  p.rot["head"] = {-s.lean * 0.6f, -s.twist * 0.4f * c, 0};
  p.rot["upper_arm_l"] = {s.arm * c, 0, -6};
  p.rot["upper_arm_r"] = {-s.arm * c, 0, 6};
  p.rot["lower_arm_l"] = {s.elbow - 12 * std::max(0.0f, -c), 0, 0};  // more bend on the forward swing
  p.rot["lower_arm_r"] = {s.elbow - 12 * std::max(0.0f, c), 0, 0};
  p.hips = {0, hips, 0};
}

// The root speed (m/s at playback 1) that keeps the planted foot still, measured on the keys as
// written (linear between keys): the mean backward speed of the shoe's middle over the stance, from
// forward kinematics of the written angles.
float measure_stance_speed(const Stride& s, float duration, int keys) {
  auto foot_at = [&](float ph) {
    // the written keys, linearly interpolated, as the player samples them
    const float k = ph * keys;
    const int i = int(std::floor(k)) % keys, j = (i + 1) % keys;
    const float f = k - std::floor(k);
    Pose a, b;
    planted_gait(a, s, float(i) / keys);
    planted_gait(b, s, float(j) / keys);
    auto lerp = [f](float x, float y) { return x + (y - x) * f; };
    return leg_fk(lerp(a.rot["upper_leg_l"].x, b.rot["upper_leg_l"].x), lerp(a.rot["lower_leg_l"].x, b.rot["lower_leg_l"].x),
                  kHipJoint + lerp(a.hips.y, b.hips.y))
        .first;
  };
  const float margin = 0.1f * s.duty;  // the ends of the stance blend into the swing between keys
  const float t0 = margin, t1 = s.duty - margin;
  return (foot_at(t0) - foot_at(t1)) / ((t1 - t0) * duration);
}

}  // namespace

Clip planted_cycle(std::string name, float duration, int keys, const Stride& s) {
  const float speed = measure_stance_speed(s, duration, keys);
  std::cerr << name << ": planted foot speed " << speed << " m/s at playback 1\n";
  return cycle(std::move(name), duration, speed, keys, [&s](float ph, Pose& p) { planted_gait(p, s, ph); });
}

}  // namespace anim_tool
