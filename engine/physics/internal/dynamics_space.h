#pragma once
// The solid side of physics: static colliders, rigid bodies and character movers in one simulated
// space, with its step, its contacts and its queries (lines, capsule sweeps, penetration). Our types
// only; Bullet lives in dynamics_space.cpp. Objects are named by handles (0 is none) and carry a key
// of the caller's, which every result reports.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/pose.h"
#include "engine/physics/shape_desc.h"
#include "engine/physics/vehicle.h"

namespace fd {

struct BodySettings {
  float mass = 1;             // kg; ignored when kinematic
  float linear_damping = 0;   // fraction of speed lost per second, [0, 1]
  float angular_damping = 0;  // the same for turning
  bool kinematic = false;     // moved by set_pose only; pushes dynamic bodies, is not pushed
  bool gravity = true;
  bool freeze_rotation = false;
};

// A solid contact after a step, between the objects keyed a and b.
struct SolidContact {
  uint32_t key_a = 0, key_b = 0;
  Vec3 point;
  Vec3 normal;  // unit, from b's surface towards a
};

// Where a ray or a sweep first met something solid.
struct SolidHit {
  float fraction = 1;  // of the way from start to end
  Vec3 point;
  Vec3 normal;  // unit, out of the surface that was hit
  uint32_t key = 0;
};

class DynamicsSpace {
 public:
  using Handle = uint32_t;
  DynamicsSpace();
  ~DynamicsSpace();
  DynamicsSpace(const DynamicsSpace&) = delete;
  DynamicsSpace& operator=(const DynamicsSpace&) = delete;

  void set_gravity(Vec3 gravity);

  // A fixed collider (moved only by set_pose). No shapes: nothing is made, 0 is returned.
  Handle add_static(uint32_t key, std::span<const ShapeDesc> shapes, Pose pose);
  // A rigid body; without shapes it still moves but touches nothing.
  Handle add_body(uint32_t key, std::span<const ShapeDesc> shapes, const BodySettings& settings, Pose pose,
                  Vec3 velocity, Vec3 angular_velocity);
  // A character mover's upright capsule (its shape's center is ignored: pose is the capsule's centre).
  Handle add_mover(uint32_t key, const ShapeDesc& capsule, Vec3 centre);
  void remove(Handle handle);

  // Teleports. A kinematic body instead moves there during the next step, pushing what is in the way.
  // `before_step`: a body's bounds can wait for the step, which refreshes them anyway; queries before
  // then need them now.
  void set_pose(Handle handle, Pose pose, bool before_step = false);
  Pose pose(Handle handle) const;
  void set_damping(Handle body, float linear, float angular);
  void set_velocity(Handle body, Vec3 linear, Vec3 angular);  // m/s, rad/s
  Vec3 velocity(Handle body) const;
  Vec3 angular_velocity(Handle body) const;
  // Force and torque act through the next step only; impulses change the velocity at once.
  void apply(Handle body, Vec3 force, Vec3 torque, Vec3 impulse, Vec3 angular_impulse);

  // One step of exactly `seconds`; vehicles' wheels push first, within it.
  void step(float seconds);
  // Pairs in contact closer than `max_distance` (negative is penetration), one per pair, in no order.
  void contacts(float max_distance, std::vector<SolidContact>& out) const;

  // First solid surface on the segment, passing through the object keyed `ignore_key` (if any).
  std::optional<SolidHit> line(Vec3 from, Vec3 to, std::optional<uint32_t> ignore_key) const;
  // First surface the mover's capsule meets moving from one centre to another. Surfaces it is moving
  // away from, or only grazing, are passed through, so a capsule touching a wall can leave it.
  std::optional<SolidHit> sweep(Handle mover, Vec3 from, Vec3 to) const;
  // The key of something solid that a ball of `radius` at `centre` would sink into (touching is not
  // sinking), other than the object keyed `ignore_key`; nothing when the ball is free.
  std::optional<uint32_t> sphere_overlap(Vec3 centre, float radius, std::optional<uint32_t> ignore_key) const;
  // Puts the mover's capsule at `centre` and returns its deepest overlap with anything solid, as the
  // shortest move out of it, or zero when it overlaps nothing.
  Vec3 penetration(Handle mover, Vec3 centre);

  // ---- vehicles: wheels under a dynamic body, at most one set per body, removed with it ----
  // Builds the wheels anew (their springs at rest length, no controls).
  void set_vehicle(Handle body, const VehicleSettings& settings);
  void remove_vehicle(Handle body);
  bool has_vehicle(Handle body) const;
  void set_vehicle_controls(Handle body, const VehicleControls& controls);
  // The wheels as the last step left them; `driving` is left as it was.
  void vehicle_state(Handle body, VehicleState& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fd
