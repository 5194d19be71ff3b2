#pragma once
// A drivable car: four wheels on springs under the RigidBody of its own object (engine/physics/
// vehicle.h), driven by the keys (W/S/A/D, arrows), a pad's stick and the driving buttons on screen
// (a Dashboard passes those on). Its object's origin is the centre of mass; the wheels sit
// `wheelBase` apart front to back and `trackWidth` side to side, around it.
//
// Throttle forward drives the front wheels forwards, up to `maxSpeed`; throttle back brakes while the
// car rolls forwards, and from standstill drives it backwards, up to `maxReverseSpeed` (and the other
// way round while it rolls backwards). Letting go lets it roll: the body's drag slows it.
//
// The wheels stay with the car from its creation to its destruction; enabling only decides who
// drives. A disabled controller holds the car on full brakes, as a parked car with its hand brake on.
// The body's own switches act as usual: a kinematic body stands where its transform is put, and the
// wheels wait until it is dynamic again; its drag is the car's rolling and air resistance.
//
// Wheel objects (optional; front-left, front-right, rear-left, rear-right) follow their wheels: their
// local position is the wheel's centre and their rotation turns with steering and rolling, on top
// of the rotation they had when the car was created. They should be children of the car. They follow
// while the controller is enabled and the wheels carry the body; otherwise they stay as they are.
#include <vector>

#include "engine/kits/car_input.h"
#include "engine/physics/vehicle.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class CarController : public Component {
 public:
  // ---- driving ----
  float engine_force = 4000;     // N at the front wheels, full throttle (about 3.3 m/s² for 1200 kg)
  float brake_force = 9000;      // N over all four wheels, full brakes (about 0.75 g for 1200 kg)
  float max_steer_angle = 35;    // degrees of the front wheels at full lock, standing
  // Share of the full lock left at the top speed, falling evenly with speed (1: the same lock at
  // every speed). Below 1, a sharp turn at walking pace and a steady lane change at speed.
  float steer_at_top_speed = 1;
  float steer_speed = 150;       // degrees per second the front wheels turn towards the asked angle
  float max_speed = 120;         // km/h forwards; the engine fades out over the last tenth of it
  float max_reverse_speed = 20;  // km/h backwards, likewise
  // Whether the driver's keys, pad and buttons reach the car. False: nobody is at the wheel, and
  // the enabled car rolls free (no drive, no brakes, wheels straight) under its body's drag.
  bool accepts_input = true;
  // ---- wheels and springs ----
  float wheel_base = 2.6f;       // m, front axle to rear axle
  float track_width = 1.55f;     // m, left wheel centres to right wheel centres
  float axle_height = 0.21f;     // m, wheel centres above the origin, springs at rest (loaded: + 0.12)
  float wheel_radius = 0.33f;    // m
  float suspension_rest_length = 0.3f;  // m, spring length unloaded
  float suspension_stiffness = 20;      // 1/s²: spring force per kg of car per metre compressed
  float suspension_damping = 3.5f;      // 1/s: damper force per kg of car per m/s
  float wheel_friction = 1.2f;          // tyre grip: most force along the ground per newton of load
  std::vector<ObjectRef> wheels;        // the wheels' visuals, as above
  // ---- read out ----
  float speed = 0;  // km/h along the car's forward, negative backwards; written every physics step

  // What the driver asks now: keys and pad combined with the driving buttons.
  CarInput input() const;
  // The driving buttons held on screen this frame (the Dashboard writes them every frame).
  void set_button_input(const CarInput& held) { buttons_ = held; }
  // m/s along the car's forward, from its body (0 without one).
  float forward_speed() const;
  // The settings the fields make, with values that cannot make a car replaced by the defaults.
  VehicleSettings vehicle_settings() const;

  void on_create() override;
  void on_disable() override;
  void on_destroy() override;
  void fixed_update() override;
  void late_update() override;
  static void describe(TypeBuilder<CarController>& t);

 private:
  VehicleControls controls_for(const CarInput& in, float forward_mps, float dt);
  VehicleControls parked() const { return {0, brake_force, 0}; }
  // Wheel objects added to the list since are taken as they are now.
  void remember_wheel_rest();

  CarInput buttons_;
  float steer_degrees_ = 0;  // where the front wheels point now
  std::vector<Quat> wheel_rest_;  // the wheel objects' rotations when the car was created
};

}  // namespace fd
