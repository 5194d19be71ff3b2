#pragma once
// Walks its object over the navigation mesh to a destination: along the shortest path, on the
// ground (the object's height comes from the mesh), turning to face where it goes, and steering
// around other agents. The NavSystem moves every agent at the start of each frame's update step.
//
// Destination: set_destination, or a write of `destination` (code, console, scene file), sends the
// agent there; the zero vector in a scene file means none. It stops when its path ends within
// stoppingDistance of the destination, or near that when it can come no nearer (the destination on
// the mesh's very edge, other agents in the way). A destination it cannot reach takes it to the reachable point
// nearest to it (path_status() Partial); one that is far from any walkable surface leaves it standing
// (EndOffMesh).
// Disabling the agent (or its object) stops it where it is; enabling it again continues to the
// destination it had not reached. Setting the object's position moves the agent there (onto the
// mesh), still heading for its destination.
// The radius keeps agents apart; the distance from walls is the bake's agent radius.
#include "engine/core/vec3.h"
#include "engine/nav/internal/nav_crowd.h"
#include "engine/nav/nav_status.h"
#include "engine/scene/world.h"

namespace fd {

class NavAgent : public Component {
 public:
  float speed = 3.5f;           // m/s, top speed
  float acceleration = 8.0f;    // m/s²
  float angular_speed = 120.0f; // deg/s, how fast it turns to face its motion
  float radius = 0.5f;          // m, how far other agents keep from it (at most 2)
  float stopping_distance = 0;  // m short of the destination where it stops
  Vec3 destination;             // world position it walks to

  void set_destination(Vec3 point);
  // Forgets the destination; the agent slows to a halt.
  void stop();
  // Walking to its destination, or about to (its path is being found, or it waits for a mesh).
  bool has_path() const { return has_destination_; }
  // How the path to the last destination went (Ok also once it has arrived).
  NavStatus path_status() const { return status_; }
  // Metres along its path to the destination; 0 when it has none.
  float remaining_distance() const { return has_destination_ ? remaining_ : 0.0f; }
  Vec3 velocity() const { return velocity_; }
  // Slower than 1 cm/s: arrived, stopped, disabled, or never sent.
  bool is_stopped() const { return length(velocity_) < 0.01f; }
  // Standing on the mesh; false before the mesh is baked and when placed far from any walkable surface.
  bool is_on_mesh() const { return on_mesh_; }

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<NavAgent>& t);

 private:
  friend class NavSystem;
  NavAgentParams params(float height) const { return {radius, height, speed, acceleration}; }

  int entry_ = -1;                // in the system's list while enabled on an active object
  bool has_destination_ = false;  // on its way to sent_destination_ (or waiting for a mesh)
  bool walking_ = false;          // the crowd has the target
  Vec3 sent_destination_;         // `destination` when last acted on: a different value is a new one
  Vec3 written_position_;         // where the system last put the object: a different one is a teleport
  bool placed_ = false;
  NavAgentParams sent_params_;
  NavStatus status_ = NavStatus::NoMesh;
  float remaining_ = 0;
  float best_remaining_ = 0;  // the nearest it has come on this path
  float stall_seconds_ = 0;   // since it last came nearer
  Vec3 velocity_;
  bool on_mesh_ = false;
};

}  // namespace fd
