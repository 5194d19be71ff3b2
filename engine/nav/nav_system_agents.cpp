// The navigation system's agents: registration, destinations, and each frame's walk.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_obstacle.h"
#include "engine/nav/internal/nav_crowd.h"
#include "engine/nav/nav_system.h"

namespace fd {
namespace {

// The crowd has room for twice the agents there are when it is made, and at least this many; a
// full crowd is made again, twice as large.
constexpr int kMinCapacity = 16;
// An agent stops when its path ends this far beyond its stopping distance: the crowd slows agents
// down near the end of their path and would otherwise creep towards it for a long time.
constexpr float kArriveSlack = 0.1f;
// Near the end of its path, an agent that has come no nearer (by kProgress) for kStallSeconds has
// arrived as well as it can: the mesh's edge or other agents keep it from the last centimetres
// (a destination on the mesh's border, the reachable point nearest an island).
constexpr float kProgress = 0.01f;
constexpr float kStallSeconds = 0.5f;
// An object found more than this far from where the system put it was moved by someone else.
constexpr float kTeleportDistance = 1e-3f;
// A `whileMoving` obstacle slower than this (m/s) is left out.
constexpr float kObstacleMovingSpeed = 0.5f;
// Slower than this, an agent keeps facing the way it faced.
constexpr float kFacingSpeed = 0.05f;

NavAgent* agent_of(World& world, ComponentId id) { return static_cast<NavAgent*>(world.get(id)); }
NavObstacle* obstacle_of(World& world, ComponentId id) { return static_cast<NavObstacle*>(world.get(id)); }

// Turns the object about the vertical towards its motion, by at most max_degrees.
void face_motion(SceneObject& o, Vec3 velocity, float max_degrees) {
  Vec3 flat{velocity.x, 0, velocity.z};
  if (length(flat) < kFacingSpeed || max_degrees <= 0) return;
  float want = std::atan2(flat.x, flat.z) * 180.0f / std::numbers::pi_v<float>;
  float have = o.heading();
  float turn = std::clamp(std::remainder(want - have, 360.0f), -max_degrees, max_degrees);
  o.set_rotation(Quat::from_heading(have + turn));
}

float path_length(const std::vector<Vec3>& points) {
  float d = 0;
  for (size_t i = 1; i < points.size(); ++i) d += distance(points[i - 1], points[i]);
  return d;
}

}  // namespace

void NavSystem::add(NavAgent& agent) {
  if (agent.entry_ >= 0) return;
  agent.entry_ = int(entries_.size());
  entries_.push_back({agent.id()});
  if (crowd_ && !place(agent, entries_.back())) make_crowd(agent.world());
}

void NavSystem::remove(NavAgent& agent) {
  if (agent.entry_ < 0) return;
  size_t index = size_t(agent.entry_);
  if (crowd_ && entries_[index].crowd >= 0) crowd_->remove(entries_[index].crowd);
  if (index + 1 != entries_.size()) {
    entries_[index] = entries_.back();
    if (NavAgent* moved = agent_of(agent.world(), entries_[index].agent)) moved->entry_ = int(index);
  }
  entries_.pop_back();
  agent.entry_ = -1;
  agent.walking_ = false;
  agent.placed_ = false;
}

void NavSystem::add(NavObstacle& obstacle) {
  if (obstacle.entry_ >= 0) return;
  obstacle.entry_ = int(obstacles_.size());
  obstacles_.push_back({obstacle.id()});
}

void NavSystem::remove(NavObstacle& obstacle) {
  if (obstacle.entry_ < 0) return;
  size_t index = size_t(obstacle.entry_);
  if (crowd_ && obstacles_[index].crowd >= 0) crowd_->remove(obstacles_[index].crowd);
  if (index + 1 != obstacles_.size()) {
    obstacles_[index] = obstacles_.back();
    if (NavObstacle* moved = obstacle_of(obstacle.world(), obstacles_[index].agent)) moved->entry_ = int(index);
  }
  obstacles_.pop_back();
  obstacle.entry_ = -1;
}

// Each obstacle where its object stands, moving as it moved since the last walk; out of the crowd
// while its own agent walks it, or while a `whileMoving` one stands.
void NavSystem::place_obstacles(World& world, float seconds) {
  for (Entry& e : obstacles_) {
    NavObstacle* o = obstacle_of(world, e.agent);
    if (!o) continue;
    const Vec3 at = o->object().position();
    const Vec3 velocity = o->seen_ && seconds > 0 ? (at - o->last_position_) / seconds : Vec3{};
    o->last_position_ = at;
    o->seen_ = true;
    const NavAgent* own = o->object().get<NavAgent>();
    const bool out = (own && own->is_active_and_enabled()) || o->object().destroy_pending() ||
                     (o->while_moving && length(velocity) < kObstacleMovingSpeed);
    if (out) {
      if (e.crowd >= 0) crowd_->remove(e.crowd);
      e.crowd = -1;
      continue;
    }
    if (e.crowd < 0) e.crowd = crowd_->add_obstacle(at, std::clamp(o->radius, 0.01f, NavCrowd::kMaxAgentRadius));
    if (e.crowd < 0) {
      make_crowd(world);  // full: made again, larger; the obstacles come back at the next walk
      return;
    }
    crowd_->set_obstacle(e.crowd, at, velocity);
  }
}

void NavSystem::make_crowd(World& world) {
  crowd_.reset();
  for (Entry& e : entries_) e.crowd = -1;
  for (Entry& e : obstacles_) e.crowd = -1;  // back in at the next walk
  if (!mesh_) return;
  crowd_ = NavCrowd::create(*mesh_, std::max(kMinCapacity, 2 * int(entries_.size() + obstacles_.size())));
  if (!crowd_) return;
  for (Entry& e : entries_) {
    if (NavAgent* a = agent_of(world, e.agent)) place(*a, e);
  }
}

// Into the crowd where the object stands, and on to its destination.
bool NavSystem::place(NavAgent& agent, Entry& entry) {
  agent.sent_params_ = agent.params(settings_.agent_height);
  entry.crowd = crowd_->add(agent.object().position(), agent.sent_params_);
  if (entry.crowd < 0) return false;
  agent.placed_ = false;
  agent.walking_ = false;
  agent.on_mesh_ = crowd_->state(entry.crowd).on_mesh;
  if (agent.has_destination_) send(agent);
  return true;
}

void NavSystem::send(NavAgent& agent) {
  agent.walking_ = false;
  Entry* e = agent.entry_ >= 0 ? &entries_[size_t(agent.entry_)] : nullptr;
  if (!crowd_ || !e || e->crowd < 0) {
    agent.status_ = NavStatus::NoMesh;  // still has its destination: acted on once there is a mesh
    return;
  }
  NavCrowd::AgentState s = crowd_->state(e->crowd);
  // The crowd goes to the end of the whole path we find here: for a target that cannot be
  // reached, the nearest reachable point, so that the agent stops there instead of trying forever.
  agent.status_ = s.on_mesh ? mesh_->find_path(s.position, agent.sent_destination_, scratch_path_)
                            : NavStatus::StartOffMesh;
  if (has_points(agent.status_) && !crowd_->move_to(e->crowd, scratch_path_.back())) agent.status_ = NavStatus::NoPath;
  if (!has_points(agent.status_)) {
    crowd_->stop(e->crowd);
    agent.has_destination_ = false;
    return;
  }
  agent.remaining_ = agent.best_remaining_ = path_length(scratch_path_);
  agent.stall_seconds_ = 0;
  agent.walking_ = true;
}

void NavSystem::halt(NavAgent& agent) {
  agent.walking_ = false;
  if (crowd_ && agent.entry_ >= 0 && entries_[size_t(agent.entry_)].crowd >= 0)
    crowd_->stop(entries_[size_t(agent.entry_)].crowd);
}

void NavSystem::update(World& world) {
  if (!crowd_ || entries_.empty()) return;
  sync_inputs(world);
  float seconds = world.time().delta;
  if (seconds <= 0) return;
  place_obstacles(world, seconds);
  if (!crowd_) return;
  crowd_->update(seconds);
  apply_results(world, seconds);
}

// What game code changed since the last frame: fields, destinations, teleports.
void NavSystem::sync_inputs(World& world) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    NavAgent* a = agent_of(world, entries_[i].agent);
    if (!a || entries_[i].crowd < 0 || a->object().destroy_pending()) continue;
    SceneObject& o = a->object();
    NavAgentParams p = a->params(settings_.agent_height);
    if (p != a->sent_params_) {
      crowd_->set_params(entries_[i].crowd, p);
      a->sent_params_ = p;
    }
    if (a->placed_ && distance(o.position(), a->written_position_) > kTeleportDistance) {
      // Out of the crowd and back in where it now is; removing first always leaves room.
      crowd_->remove(entries_[i].crowd);
      place(*a, entries_[i]);
    }
    if (a->destination != a->sent_destination_) {
      a->sent_destination_ = a->destination;
      a->has_destination_ = true;
      send(*a);
    }
  }
}

// Where the crowd moved each agent, which way it faces, and whether it has arrived.
void NavSystem::apply_results(World& world, float seconds) {
  for (Entry& e : entries_) {
    NavAgent* a = agent_of(world, e.agent);
    if (!a || e.crowd < 0 || a->object().destroy_pending()) continue;
    NavCrowd::AgentState s = crowd_->state(e.crowd);
    SceneObject& o = a->object();
    a->on_mesh_ = s.on_mesh;
    a->velocity_ = s.velocity;
    if (s.on_mesh) {
      o.set_position(s.position);
      face_motion(o, s.velocity, a->angular_speed * seconds);
    }
    // Off the mesh the object stays put, but moving it onto the mesh must still be noticed.
    a->written_position_ = o.position();
    a->placed_ = true;
    if (!a->walking_) continue;
    if (s.failed) {
      a->walking_ = a->has_destination_ = false;
      a->status_ = NavStatus::NoPath;
      continue;
    }
    a->remaining_ = s.remaining;
    if (s.remaining < a->best_remaining_ - kProgress) {
      a->best_remaining_ = s.remaining;
      a->stall_seconds_ = 0;
    } else {
      a->stall_seconds_ += seconds;
    }
    bool there = s.remaining <= a->stopping_distance + kArriveSlack;
    bool blocked = a->stall_seconds_ >= kStallSeconds && s.remaining <= a->stopping_distance + a->radius + kArriveSlack;
    if (s.walking && !s.partial && (there || blocked)) {
      crowd_->stop(e.crowd);
      a->walking_ = a->has_destination_ = false;
    }
  }
}

}  // namespace fd
