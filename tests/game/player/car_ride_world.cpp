/*
 * Fits the car of the level-flow scene with the objects its CarPlayer refers to, and reads back
 * the state that a ride changes. open_ride_level() has to come first, since it creates the out
 * position, the markers and the walkers that the other helpers look up. board() then presses the
 * button and waits out the fade; the accessors look their object up again on each call, so they
 * show the world as it is at that moment.
 */
#include "tests/game/player/car_ride_world.h"

#include "engine/kits/car_controller.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/rigid_body.h"
#include "game/core/level_rules.h"
#include "game/npc/nav_mesh_test.h"

namespace fd::level_flow_test {

void CarRide::SetUp() {
  LevelFlow::SetUp();
}

void CarRide::open_ride_level(int level) {
  open_level(level);
  CarPlayer& r = ride();
  car().set_tag("Player");  // as the play scene tags it, for the exit points
  seat().add<MapMarker>();
  SceneObject& out = world().create_object("OutPosition", car().id());
  out.set_local_position({-1.8f, 0, 0.4f});
  out.set_euler_angles({0, -90, 0});
  r.OutPosition = out.id();
  // Pushed in level order, because the index in NextParticle is the level. The markers start
  // hidden, so an active one has been shown by the ride.
  for (int i = 0; i < kLevelCount; ++i) {
    SceneObject& m = world().create_object("Destination" + std::to_string(i));
    m.set_active(false);
    r.NextParticle.push_back(m.id());
  }
  SceneObject& temp = world().create_object("Temp");
  temp.set_active(false);
  r.temp = temp.id();
  for (ObjectRef m : {gm().Father, gm().Mother, gm().Son, gm().Daughter}) {
    SceneObject& member = at(m);
    // A walker that is already there keeps its state. An added one starts disabled, so a test that
    // wants to see it switched off must enable it first.
    if (!member.get<NavMeshTest>()) member.add<NavMeshTest>().set_enabled(false);
  }
  frames(1);  // the car's first frame finds the level controller
}

void CarRide::board() {
  ride().EnterInCar();
  // 0.05 s more than the fade's second, so the switch has happened on return.
  seconds(1.05f);
}

SceneObject& CarRide::member() const {
  SceneObject* m = gm().controlled();
  EXPECT_NE(m, nullptr) << "no family member is controlled";
  // There is no object to return a reference to, so the run stops once the failure is recorded.
  if (!m) std::abort();
  return *m;
}

ObjectRef CarRide::map_target() const { return part<MinimapController>(gm().Map).target; }
float CarRide::drag() const { return part<RigidBody>(car()).drag; }
bool CarRide::kinematic() const { return part<RigidBody>(car()).kinematic; }

Component& CarRide::walker(ObjectRef character) const { return part<NavMeshTest>(character); }

// Unlike walker(), this accepts a character without a walker and gives an empty reference for it.
ObjectRef CarRide::walker_destination(ObjectRef character) const {
  const NavMeshTest* w = at(character).get<NavMeshTest>();
  return w ? w->Destination : ObjectRef{};
}

SceneObject& CarRide::stranger(const std::string& tag) {
  SceneObject& o = world().create_object("Passer-by");
  o.set_tag(tag);
  return o;
}

}  // namespace fd::level_flow_test
