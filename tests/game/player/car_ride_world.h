#pragma once
// The level-flow test scene with the car fitted for rides: its CarPlayer with a boarding place
// (carrying a map marker), an out position beside it, a destination marker per level and a `temp`
// object; and a walker class on the family members (the game's own when it has one, else a stand-in
// with a Destination), so that passengers and drop-offs can be watched.
#include <string>

#include "engine/kits/map_marker.h"
#include "game/player/car_player.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {

class CarRide : public LevelFlow {
 protected:
  void SetUp() override;
  // Opens the level and fits the car as above.
  void open_ride_level(int level);
  // The get-in-car button, then the 1 s under the fade.
  void board();

  // The car and its parts; one that is missing fails the test that asked.
  SceneObject& car() const { return at(gm().Car); }
  CarPlayer& ride() const { return part<CarPlayer>(car()); }
  SceneObject& member() const;
  SceneObject& seat() const { return at(ride().SitPlayer); }
  SceneObject& out_position() const { return at(ride().OutPosition); }
  SceneObject& marker(int level) const { return at(ride().NextParticle.at(size_t(level))); }
  ObjectRef map_target() const;
  float drag() const;
  bool kinematic() const;
  // The character's walker (open_ride_level gives every member one): whether it is enabled, and
  // its Destination.
  Component& walker(ObjectRef character) const;
  ObjectRef walker_destination(ObjectRef character) const;
  // An object tagged "Player" that is neither the car nor a family member (the member on foot stands
  // in for itself).
  SceneObject& stranger(const std::string& tag);
};

}  // namespace fd::level_flow_test
