#pragma once
// The family car's boarding and getting out, on the car (the level controller's `Car`).
//
// Boarding runs in two steps under the level controller's fade: the get-in-car button calls
// EnterInCar (HUD off, fade, the boarding place's map marker off), and 1 s of game time later, while
// the screen is dark, EnteringInCar switches to driving: car camera, driving controls, the car's
// controller on and its body rolling freely, the level's destination marker lit, the boarding place
// and the button gone, and the level's passengers hidden. Pausing during the fade delays the second
// step by as long as the pause lasts.
//
// Getting out (OutOfCar, called by an exit point) brakes the car with a high drag, puts the
// controlled member on foot at OutPosition with the walking camera and controls, and 1 s later
// freezes the car (kinematic) where it stopped. The controller stays enabled, but the driver's keys,
// pad and buttons no longer reach it, so walking with W does not drive the empty car.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

// The family members who ride along in a level, in the order they are hidden on boarding: the son
// in levels 3 and 15, the mother in level 5, the mother, daughter and son in level 8, nobody else.
std::vector<ObjectRef> passengers_for_level(const GameManager& gm, int32_t level);

class CarPlayer : public Component {
 public:
  ObjectRef SitPlayer;                 // the boarding place: a SitPlayer trigger and a map marker
  ObjectRef OutPosition;               // where, and facing which way, the member gets out
  std::vector<ObjectRef> NextParticle; // per level: its destination marker, lit on boarding
  ObjectRef temp;                      // optional: made active on boarding
  Ref<GameManager> GM;                 // found on the first frame

  // Where the car is in its ride.
  enum class Phase : uint8_t { OnFoot, Boarding, Driving, Stopping };
  Phase phase() const { return phase_; }

  // The get-in-car button: first boarding step. Ignored while a boarding or a ride is under way.
  void EnterInCar();
  // Second boarding step, 1 s after EnterInCar.
  void EnteringInCar();
  // The first half of a boarding bound to another vehicle's control: HUD off and the fade; its
  // second step, 1 s later, boards the family car as EnteringInCar does.
  void EnterInTruck();
  void EnteringInTruck();
  // Ends the ride: called by the exit points.
  void OutOfCar();
  // 1 s after getting out: the car stands where it stopped (unless it was boarded again meanwhile).
  void Freeze();

  // A drop-off ended the ride without an exit point: the driver is out, the car rolls to a stop
  // on its own, and the car can be boarded again.
  void ride_ended_elsewhere();

  void start() override;
  static void describe(TypeBuilder<CarPlayer>& t);

 private:
  GameManager* gm();
  void hide_passengers(int32_t level) const;
  void set_driver_input(bool on) const;

  Phase phase_ = Phase::OnFoot;
};

}  // namespace fd
