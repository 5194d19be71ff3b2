/*
 * Moves and counts for the peer workload. Orbiter and PathWalker advance once a frame,
 * SwingingMover once a physics step, and FlagToggler runs as a routine that sleeps between
 * toggles. They step by the constant kPeerDt, not by measured time, so movement does not depend on
 * the machine's speed. Their counters only grow; the workload compares two readings.
 */
#include "bench/peer_actors.h"

#include "bench/peer_phases.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fd::bench {

void Orbiter::update() {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  angle += angular_speed * kPeerDt;
  // One frame moves at most 1.4 rad/s * 1/60 s: one correction brings it back into [0, 2 pi).
  if (angle >= kTurn) angle -= kTurn;
  else if (angle < 0) angle += kTurn;
  place();
  if (++counter >= period) {
    counter = 0;
    angular_speed = -angular_speed;
    ++reversals;
  }
}

void SwingingMover::place() {
  float x = home.x + 3.0f * std::sin(std::numbers::pi_v<float> * float(t) + phase);
  object().set_local_position({x, home.y, home.z});
}

void SwingingMover::fixed_update() {
  t += kPeerDt;
  place();
}

Routine FlagToggler::Toggle() {
  for (;;) {
    co_await wait(world().random().range(0.1f, 1.0f));
    if (SceneObject* f = world().get(flag)) f->set_active(!f->active_self());
    ++toggles;
  }
}

bool is_free(float x, float z) {
  for (const PeerObstacle& o : kPeerObstacles) {
    if (std::abs(x - o.x) < o.size_x / 2 + 1 && std::abs(z - o.z) < o.size_z / 2 + 1) return false;
  }
  return true;
}

// Leaves path_ and next_ ready to walk, or need_target_ set when no usable path came back. It
// needs mesh set and the object already in place, since the path starts there.
void PathWalker::pick_target() {
  Vec3 p = object().local_position();
  Random& random = world().random();
  float x, z;
  do {
    x = std::clamp(p.x + random.range(-30.0f, 30.0f), -95.0f, 95.0f);
    z = std::clamp(p.z + random.range(-30.0f, 30.0f), -95.0f, 95.0f);
  } while (!is_free(x, z));
  ++paths;
  NavStatus st = mesh->find_path(p, {x, 0, z}, path_);
  next_ = 0;
  need_target_ = path_.empty() || !has_points(st);
  if (need_target_) ++empty_paths;
}

void PathWalker::update() {
  if (need_target_) {
    pick_target();  // the last pick gave no path: try again, once a frame
    if (need_target_) return;
  }
  float step = 3.0f * kPeerDt;
  Vec3 p = object().local_position();
  // A frame covers 3 / 60 = 0.05 m. If the next corner is 0.02 m away, the remaining 0.03 m goes
  // towards the one after, so corners cost no speed.
  while (step > 0 && next_ < path_.size()) {
    Vec3 q = path_[next_];
    float d = distance(p, q);
    if (d <= step) {
      p = q;
      step -= d;
      ++next_;
    } else {
      p += (q - p) * (step / d);
      step = 0;
    }
  }
  object().set_local_position(p);
  if (next_ >= path_.size()) {
    ++arrivals;
    pick_target();
  }
}

void register_peer_actors(TypeRegistry& registry) {
  registry.add<Orbiter>("Orbiter");
  registry.add<TriggerCounter>("TriggerCounter");
  registry.add<SwingingMover>("SwingingMover");
  registry.add<FlagToggler>("FlagToggler");
  registry.add<PathWalker>("PathWalker");
  registry.add<UpdatesEndProbe>("UpdatesEndProbe");
  registry.add<SequencesEndProbe>("SequencesEndProbe");
}

}  // namespace fd::bench
