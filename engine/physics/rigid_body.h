#pragma once
// Makes its object move under gravity, forces and contacts, with the object's solid colliders as its
// shape. A kinematic body is moved by whoever sets its transform (a teleport is normal): it pushes
// dynamic bodies out of its way and is not pushed itself. Velocity is read back after every step;
// writing it (code or console) takes effect at the next step. A kinematic body's velocity reads how
// it was moved in the last step; forces, impulses and written velocities do nothing to it.
#include "engine/core/vec3.h"
#include "engine/scene/world.h"

namespace fd {

enum class ForceMode : uint8_t {
  Force,    // newtons (N·m for torque), acting through the next step; forces added in one step add up
  Impulse,  // newton-seconds (N·m·s), changing the velocity at once at the next step
};

class RigidBody : public Component {
 public:
  float mass = 1;             // kg, above zero
  float drag = 0;             // per second: without other forces speed falls as exp(-drag * t)
  float angular_drag = 0.05f; // the same for turning
  bool use_gravity = true;
  bool kinematic = false;
  bool freeze_rotation = false;  // contacts and torques never turn it
  Vec3 velocity;                 // m/s, world axes
  Vec3 angular_velocity;         // rad/s about the world axes

  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);

  void on_enable() override;
  void on_disable() override;
  static void describe(TypeBuilder<RigidBody>& t);

 private:
  friend class PhysicsWorld;
  Vec3 force_, torque_, impulse_, angular_impulse_;  // waiting for the next step
};

}  // namespace fd
