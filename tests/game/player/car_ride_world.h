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

  SceneObject& car() const { return *obj(gm().Car); }
  CarPlayer& ride() const { return *car().get<CarPlayer>(); }
  SceneObject& member() const { return *gm().controlled(); }
  SceneObject& seat() const { return *obj(ride().SitPlayer); }
  SceneObject& out_position() const { return *obj(ride().OutPosition); }
  SceneObject& marker(int level) const { return *obj(ride().NextParticle[size_t(level)]); }
  ObjectRef map_target() const;
  float drag() const;
  bool kinematic() const;
  // The character's walker: whether it is enabled, and its Destination.
  Component* walker(ObjectRef character) const;
  ObjectRef walker_destination(ObjectRef character) const;
  // An object tagged "Player" that is neither the car nor a family member (the member on foot stands
  // in for itself).
  SceneObject& stranger(const std::string& tag);
};

}  // namespace fd::level_flow_test
