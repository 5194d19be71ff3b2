#pragma once
// Private to engine/physics, included by its .cpp files only: Bullet's raycast vehicle on one
// dynamic body. It finds the ground with rays of its own (Bullet's default ones see only rigid
// bodies, not our fixed colliders) and turns our controls into Bullet's per-wheel values.
//
// It runs just before each step rather than as Bullet's action after it: its pushes then meet
// gravity inside the same step, so a car standing on its springs does not move, and its body's
// velocity reads zero (as an action, the springs' push would always be one step ahead of gravity).
#include <btBulletDynamicsCommon.h>

#include "engine/physics/vehicle.h"

namespace fd {

class BulletVehicle {
 public:
  // The chassis must be dynamic (Bullet's suspension divides by its mass) and stay alive, and in
  // `world`, for as long as the vehicle is.
  BulletVehicle(btCollisionWorld& world, btRigidBody& chassis, const VehicleSettings& settings);

  const VehicleSettings& settings() const { return settings_; }
  const btRigidBody& chassis() const { return chassis_; }
  void set_controls(const VehicleControls& controls) { controls_ = controls; }
  void read(VehicleState& out) const;

  // The wheels' pushes for a step of `step` seconds that follows at once.
  void update(btScalar step);

 private:
  // Rays from the top of each suspension down, through the chassis itself.
  class WheelRays : public btVehicleRaycaster {
   public:
    WheelRays(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

   private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
  };

  void hold_standing(btScalar step);

  btRigidBody& chassis_;
  WheelRays rays_;
  btRaycastVehicle vehicle_;
  VehicleSettings settings_;
  VehicleControls controls_;
};

}  // namespace fd
