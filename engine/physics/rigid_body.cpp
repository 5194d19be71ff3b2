/*
 * Forces and torques given to a body are only summed here, and wait for PhysicsWorld, a friend of
 * the class, to use them at its next step. Enabling the body enrols it there and disabling takes
 * it out.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"

namespace fd {

void RigidBody::add_force(Vec3 force, ForceMode mode) {
  if (mode == ForceMode::Force) force_ += force;
  else impulse_ += force;
}

void RigidBody::add_torque(Vec3 torque, ForceMode mode) {
  if (mode == ForceMode::Force) torque_ += torque;
  else angular_impulse_ += torque;
}

void RigidBody::on_enable() {
  // A world with no PhysicsWorld yields null, and the body then just goes unsimulated.
  if (auto* physics = world().system<PhysicsWorld>()) physics->add(*this);
}

void RigidBody::on_disable() {
  if (auto* physics = world().system<PhysicsWorld>()) physics->remove(*this);
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
  t.field("mass", &RigidBody::mass)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angular_drag)
      .field("useGravity", &RigidBody::use_gravity)
      .field("kinematic", &RigidBody::kinematic)
      .field("freezeRotation", &RigidBody::freeze_rotation)
      .field("velocity", &RigidBody::velocity)
      .field("angularVelocity", &RigidBody::angular_velocity);
}

}  // namespace fd
