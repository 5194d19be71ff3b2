#pragma once
// PLACEHOLDER until the physics world is on this branch: the trigger volumes and moving bodies of
// the peer workload as a system of its own, so that the workload runs whole meanwhile. It does what
// the physics world will do for this workload and no more: each fixed step, after the movers'
// fixed_update, it tests every sphere body against the axis-aligned box triggers near it (a uniform
// grid of the static boxes) and sends enter and exit through World::dispatch_trigger, as the physics
// world does after its step. To be replaced by Collider (box trigger) and RigidBody (kinematic,
// sphere collider) components on the same objects.
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"

namespace fd::bench {

class OverlapPlaceholder : public System {
 public:
  // Triggers are static: add them all before the first step.
  void add_trigger(ObjectId object, Vec3 centre, Vec3 half_extents);
  void add_body(ObjectId object, float radius);
  void fixed_step(World& world, float seconds) override;

 private:
  struct Trigger {
    ObjectId object;
    Vec3 min, max;
  };
  struct Body {
    ObjectId object;
    float radius;
    std::vector<uint32_t> inside, now;  // trigger indices, sorted
  };
  static constexpr float kCell = 8;  // m; larger than any box here
  void build_grid();

  std::vector<Trigger> triggers_;
  std::vector<Body> bodies_;
  // Cells of kCell over the triggers' bounds, row by row in z: the triggers touching each.
  std::vector<std::vector<uint32_t>> cells_;
  int min_x_ = 0, min_z_ = 0, width_ = 0, depth_ = 0;
  bool grid_built_ = false;
};

}  // namespace fd::bench
