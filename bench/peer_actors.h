#pragma once
// The scripted objects of the peer workload (bench/peer_workload.h): each is the per-frame,
// per-step or per-event script the workload describes, written as an ordinary game component.
#include <cmath>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/scene/world.h"

namespace fd::bench {

inline constexpr float kPeerDt = 1.0f / 60.0f;

// Circles a centre in the horizontal plane, reversing its turn every `period` frames.
class Orbiter : public Component {
 public:
  Vec3 centre;
  float radius = 1, angular_speed = 0.5f, angle = 0;  // m, rad/s, rad
  int period = 30, counter = 0, reversals = 0;         // frames

  void place() { object().set_local_position(centre + Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)}); }
  void update() override;
};

// Counts the bodies entering and leaving the trigger volume of its object.
class TriggerCounter : public Component {
 public:
  int enters = 0, exits = 0;
  void on_trigger_enter(SceneObject&) override { ++enters; }
  void on_trigger_exit(SceneObject&) override { ++exits; }
};

// Teleports its body back and forth along x each physics step, before the step: 3 m either side of
// home, a whole swing every 2 s.
class SwingingMover : public Component {
 public:
  Vec3 home;
  float phase = 0;  // rad
  double t = 0;     // s of physics steps so far

  void place();
  void fixed_update() override;
};

// Shows and hides a flag object after random waits of 0.1 to 1 s, forever.
class FlagToggler : public Component {
 public:
  ObjectId flag;
  int toggles = 0;
  Routine Toggle();
};

// Walks at 3 m/s along paths on the mesh between random free points of the workload's ground.
class PathWalker : public Component {
 public:
  const NavMesh* mesh = nullptr;
  int arrivals = 0, paths = 0, empty_paths = 0;

  void pick_target();
  void update() override;

 private:
  std::vector<Vec3> path_;
  size_t next_ = 0;
  bool need_target_ = true;
};

// The workload's ground: a 200 m floor, and eight blocks standing on it.
struct PeerObstacle {
  float x, z, size_x, size_z;
};
inline constexpr PeerObstacle kPeerObstacles[] = {{-50, -50, 20, 20}, {50, -50, 20, 20}, {-50, 50, 20, 20},
                                                  {50, 50, 20, 20},   {0, 0, 30, 30},    {0, 75, 80, 4},
                                                  {0, -75, 80, 4},    {75, 0, 4, 80}};
// Not inside any obstacle's footprint grown by 1 m on every side.
bool is_free(float x, float z);

void register_peer_actors(TypeRegistry& registry);

}  // namespace fd::bench
