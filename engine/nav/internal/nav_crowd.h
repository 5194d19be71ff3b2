#pragma once
// Agents walking one mesh together, each along its own path, steering around the others
// (DetourCrowd). Agents are named by the index add() gave them until they are removed.
#include <memory>

#include "engine/core/vec3.h"

namespace fd {

class NavMesh;

struct NavAgentParams {
  float radius = 0.5f;        // m, how far other agents keep from it; at most kMaxAgentRadius
  float height = 2.0f;        // m
  float speed = 3.5f;         // m/s, top speed
  float acceleration = 8.0f;  // m/s², both speeding up and slowing down
  bool operator==(const NavAgentParams&) const = default;
};

class NavCrowd {
 public:
  static constexpr float kMaxAgentRadius = 2.0f;

  // Null when out of memory. The mesh must outlive the crowd.
  static std::unique_ptr<NavCrowd> create(const NavMesh& mesh, int capacity);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  int capacity() const { return capacity_; }
  // An agent at the walkable point nearest `position`, or -1 when the crowd is full. An agent added
  // far from the mesh stays where it is (state().on_mesh is false) and cannot move.
  int add(Vec3 position, const NavAgentParams& params);
  void remove(int agent);
  void set_params(int agent, const NavAgentParams& params);
  // Sends the agent to `target`, a point on the mesh (see NavMesh::nearest_point); false when the
  // agent is off the mesh or the point is not on it. The path is found over the next updates.
  bool move_to(int agent, Vec3 target);
  // Forgets the target; the agent slows to a halt at its acceleration.
  void stop(int agent);
  // An agent the others steer round that never steers itself: it stays where set_obstacle puts it.
  // -1 when the crowd is full.
  int add_obstacle(Vec3 position, float radius);
  // Puts the obstacle at the walkable point nearest `position`, moving at `velocity` (m/s) for the
  // others to see; false, and left where it was, when no walkable surface is near.
  bool set_obstacle(int agent, Vec3 position, Vec3 velocity);
  // Moves every agent by `seconds` (above zero) of walking.
  void update(float seconds);

  struct AgentState {
    Vec3 position;  // on the mesh's surface
    Vec3 velocity;  // m/s
    bool on_mesh = false;
    bool walking = false;  // has a target: its path is being found or followed
    bool failed = false;   // no path to its target could be found
    bool partial = false;  // its path so far stops short of the target (a long way: more is found as it walks)
    float remaining = 0;   // m along the path to the target; while partial, at least this much
  };
  AgentState state(int agent) const;

 private:
  struct Impl;
  NavCrowd(std::unique_ptr<Impl> impl, int capacity);
  std::unique_ptr<Impl> impl_;
  int capacity_;
};

}  // namespace fd
