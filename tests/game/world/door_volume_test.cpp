// What a door volume does besides the door manager's pass: a walker opening the leaf for a moment,
// the door's own pass, and the leaf's swing; and the door that stands open while the member is near.
#include "engine/kits/minimap_controller.h"
#include "game/player/player_move.h"
#include "game/world/main_door.h"
#include "tests/game/world/door_world.h"

namespace fd::door_test {
namespace {

class Doors : public DoorWorld {
 protected:
  void enter(Component& volume, SceneObject& body) {
    world->dispatch_trigger(World::TriggerPhase::Enter, volume.object().id(), body.id());
  }
  void stay(Component& volume, SceneObject& body) {
    world->dispatch_trigger(World::TriggerPhase::Stay, volume.object().id(), body.id());
  }
  void exit(Component& volume, SceneObject& body) {
    world->dispatch_trigger(World::TriggerPhase::Exit, volume.object().id(), body.id());
  }
};

TEST_F(Doors, AWalkerOpensTheLeafWhileItCrossesAndItShutsAMomentAfterItLeft) {
  SceneObject& w = walker({10, 0.02f, 10});
  frames(1);
  enter(*front, w);
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_TRUE(world->log().contains("Nai gya??"));
  EXPECT_FALSE(button().active_in_hierarchy());
  EXPECT_EQ(door_sounds(), 1);
  // A walker takes about a second to cross the volume: the leaf stays open all along.
  for (int i = 0; i < 60; ++i) {
    stay(*front, w);
    frames(1);
  }
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  seconds(0.35f);
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  seconds(0.1f);
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_TRUE(manager().Player.is_null());
}

TEST_F(Doors, OnlyMembersAndWalkersCount) {
  SceneObject& ball = walker({10, 0.02f, 10}, "FootBall");
  frames(1);
  enter(*front, ball);
  stay(*front, ball);
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_FALSE(button().active_in_hierarchy());
  EXPECT_TRUE(manager().Player.is_null());
}

TEST_F(Doors, AWalkerNeverShutsTheLeafOnTheMemberInTheMiddleOfHisPass) {
  SceneObject& m = member({1.2f, 0.02f, 0});
  SceneObject& w = walker({10, 0.02f, 10});
  frames(3);
  tap();
  seconds(0.5f);
  enter(*front, w);  // its moment ends at 0.9 s, in the middle of the walk through
  seconds(1.0f);
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_EQ(leaf().state, "OpenIn");
  seconds(0.6f);  // the pass is over: the leaf shuts
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_LT(m.position().x, -1.0f);
  seconds(0.5f);
  EXPECT_FALSE(leaf().get_bool("OpenO"));
}

TEST_F(Doors, TheLeafKeepsTheWayItSwungWhileAnybodyHoldsItOpen) {
  leaf().set_bool("OpenI", true);  // opened from the back: it swings to the front
  seconds(0.5f);
  EXPECT_EQ(leaf().state, "OpenOut");
  leaf().set_bool("OpenO", true);  // and someone at the front does not swing it through him
  leaf().set_bool("OpenI", false);
  seconds(0.5f);
  EXPECT_EQ(leaf().state, "OpenOut");
  // Shut half-way, it turns back from where it stands.
  leaf().set_bool("OpenO", false);
  frames(1);
  EXPECT_EQ(leaf().state, "ClosingOut");
  EXPECT_GT(leaf().state_time(), 0.9f);
  seconds(1.1f);
  EXPECT_EQ(leaf().state, "Shut");
}

TEST_F(Doors, TheDoorsOwnPassMovesItsOwnPlayerWithoutTheJoystick) {
  SceneObject& m = member({3, 0.02f, 3});
  SceneObject& on = world->create_object("On");
  on.set_active(false);
  front->Enables = {on.id()};
  front->Player = m.id();
  manager().Player = m.id();  // the lists follow the manager's member
  frames(1);
  front->OpenDoorProccess();
  EXPECT_NEAR(m.position().x, 0.7f, 1e-3f);  // placed at once
  EXPECT_TRUE(must(m.get<AnimationController>()).get_bool("walk"));
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_FALSE(must(front->box()).enabled());
  EXPECT_FALSE(must(m.get<PlayerMove>()).enabled());
  EXPECT_FLOAT_EQ(camera().xSpeed, 0);
  EXPECT_TRUE(joystick().active_self());
  EXPECT_FALSE(on.active_self());
  seconds(0.25f);
  EXPECT_TRUE(on.active_self());
  seconds(1.8f);
  EXPECT_TRUE(must(m.get<PlayerMove>()).enabled());
  EXPECT_FLOAT_EQ(camera().xSpeed, 120);
  EXPECT_TRUE(must(front->box()).enabled());
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_LT(m.position().x, -1.0f);
}

TEST_F(Doors, TheDoorsOwnPassWithoutItsPlayerIsReportedAndDoesNothing) {
  frames(1);
  front->OpenDoorProccess();
  EXPECT_TRUE(world->problems().contains("Front: OutsideDoor: OpenDoorProccess needs Player and ObjPosition set"));
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_TRUE(must(front->box()).enabled());
}

TEST_F(Doors, AVolumeWithoutItsDoorIsReported) {
  InsideDoor& bare = volume<InsideDoor>(-1, "Bare");
  bare.DoorAnim = {};
  bare.DM = {};
  frames(2);
  EXPECT_TRUE(world->problems().contains("Bare: InsideDoor: DM is not set"));
  EXPECT_TRUE(world->problems().contains("Bare: InsideDoor: DoorAnim is not set"));
}

TEST_F(Doors, TheMainDoorStandsOpenWhileTheMemberStaysNear) {
  world->begin_construction();
  SceneObject& o = world->create_object("MainDoorVolume");
  auto& main = o.add<MainDoor>();
  main.HouseDoor = leaf().object().id();
  world->end_construction();
  SceneObject& m = member({10, 0.02f, 10});
  SceneObject& w = walker({12, 0.02f, 12});
  frames(1);
  stay(main, w);
  EXPECT_FALSE(leaf().get_bool("open"));
  stay(main, m);
  EXPECT_TRUE(leaf().get_bool("open"));
  exit(main, w);
  EXPECT_TRUE(leaf().get_bool("open"));
  exit(main, m);
  EXPECT_FALSE(leaf().get_bool("open"));
}

}  // namespace
}  // namespace fd::door_test
