// The scripted pass through a door of the home: the button shown at a door, the member lined up at
// the mark, the leaf swung away from him with the door's sound, the walk on root motion through the
// opening and the controls handed back at 2 s.
#include <cmath>

#include "engine/kits/minimap_controller.h"
#include "engine/physics/character_mover.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "tests/game/world/door_world.h"

namespace fd::door_test {
namespace {

bool walking_set_on(SceneObject& m) {
  return must(m.get<PlayerMove>()).enabled() && must(m.get<PlayerInputControllerC>()).enabled() &&
         must(m.get<PlayerAnimationC>()).enabled();
}
bool walking_set_off(SceneObject& m) {
  return !must(m.get<PlayerMove>()).enabled() && !must(m.get<PlayerInputControllerC>()).enabled() &&
         !must(m.get<PlayerAnimationC>()).enabled();
}

// Headings in [0, 360).
float heading_of(const SceneObject& o) { return std::fmod(o.heading() + 360.0f, 360.0f); }

class DoorPass : public DoorWorld {};

TEST_F(DoorPass, StandingAtADoorShowsTheButtonAndPointsTheManagerAtThatDoor) {
  SceneObject& m = member({1.2f, 0.02f, 0.2f});
  frames(3);
  EXPECT_TRUE(button().active_in_hierarchy());
  EXPECT_EQ(manager().Player, ObjectRef(m.id()));
  EXPECT_EQ(manager().DoorAnim, front->DoorAnim);
  EXPECT_EQ(manager().DoorOpenPosition, front->ObjPosition);
  EXPECT_EQ(manager().DoorCollider, ObjectRef(front->object().id()));
  // Walking off hides the button and clears the door; the member and the volume stay recorded.
  m.set_position({4, 0.02f, 0});
  frames(3);
  EXPECT_FALSE(button().active_in_hierarchy());
  EXPECT_TRUE(manager().DoorAnim.is_null());
  EXPECT_TRUE(manager().DoorOpenPosition.is_null());
  EXPECT_EQ(manager().Player, ObjectRef(m.id()));
  EXPECT_EQ(manager().DoorCollider, ObjectRef(front->object().id()));
}

TEST_F(DoorPass, ThePassLinesTheMemberUpSwingsTheLeafAwayAndWalksHimThroughOnRootMotion) {
  SceneObject& m = member({1.2f, 0.02f, 0.3f}, 250);
  frames(3);
  tap();
  EXPECT_FALSE(joystick().active_self());
  EXPECT_FALSE(button().active_in_hierarchy());
  EXPECT_FALSE(must(front->box()).enabled());
  EXPECT_TRUE(walking_set_off(m));
  EXPECT_TRUE(must(m.get<AnimationController>()).root_motion);
  EXPECT_FLOAT_EQ(camera().xSpeed, 0);
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_EQ(door_sounds(), 1);
  // A key held during the pass turns him no more: the walk goes where the mark faces.
  world->input().set_axis("Vertical", 1);
  // He glides onto the mark, never more than a few centimetres a frame, and stands there at 0.3 s.
  Vec3 last = m.position();
  for (int i = 0; i < 18; ++i) {
    frames(1);
    EXPECT_LT(distance(m.position(), last), 0.06f) << "frame " << i;
    last = m.position();
  }
  EXPECT_NEAR(m.position().x, 0.7f, 1e-3f);
  EXPECT_NEAR(m.position().z, 0, 1e-3f);
  EXPECT_NEAR(heading_of(m), 270, 0.01f);
  EXPECT_EQ(leaf().state, "OpenIn");  // away from him, to the door's back
  seconds(0.3f);
  EXPECT_TRUE(must(m.get<AnimationController>()).get_bool("walk"));
  seconds(1.0f);
  EXPECT_LT(m.position().x, 0.0f);  // through the opening, straight
  EXPECT_NEAR(m.position().z, 0, 1e-3f);
  EXPECT_TRUE(walking_set_off(m));
  world->input().set_axis("Vertical", 0);
  seconds(0.45f);
  // 2 s after the button: the member is through and the controls are back.
  EXPECT_TRUE(joystick().active_self());
  EXPECT_TRUE(walking_set_on(m));
  EXPECT_FALSE(must(m.get<AnimationController>()).root_motion);
  EXPECT_FALSE(must(m.get<AnimationController>()).get_bool("walk"));
  EXPECT_FLOAT_EQ(camera().xSpeed, 120);
  EXPECT_TRUE(must(front->box()).enabled());
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  EXPECT_LT(m.position().x, -1.0f);  // beyond the closing leaf's reach
  EXPECT_FALSE(manager().passing());
}

TEST_F(DoorPass, AShutDoorHoldsTheMemberBackAndOnlyThePassTakesHimThrough) {
  SceneObject& m = member({1.2f, 0.02f, 0});
  frames(3);
  camera().x = 270;
  world->input().set_axis("Vertical", 1);
  seconds(1);
  world->input().set_axis("Vertical", 0);
  EXPECT_GT(m.position().x, 0.3f);  // stopped at the shut leaf
  tap();
  EXPECT_FALSE(must(leaf().object().get<Collider>()).enabled());
  seconds(2.1f);
  EXPECT_LT(m.position().x, -1.0f);
  EXPECT_TRUE(must(leaf().object().get<Collider>()).enabled());
}

TEST_F(DoorPass, AfterAnyPassTheCameraTurnsAt120WhateverItWasBefore) {
  for (float before : {250.0f, 0.0f, 500.0f}) {
    camera().xSpeed = before;
    SceneObject& m = member({1.2f, 0.02f, 0});
    frames(3);
    tap();
    seconds(2.1f);
    EXPECT_FLOAT_EQ(camera().xSpeed, 120) << "from " << before;
    world->destroy(m.id());
    frames(2);
  }
}

TEST_F(DoorPass, TheVolumeOnTheFarSideNeitherShowsTheButtonNorTakesOverThePass) {
  SceneObject& m = member({1.2f, 0.02f, 0});
  frames(3);
  tap();
  // Through the door he stands in the back volume from about 1.3 s on.
  for (int i = 0; i < int(1.9f / kFrame); ++i) {
    frames(1);
    ASSERT_FALSE(button().active_in_hierarchy()) << "frame " << i;
    ASSERT_EQ(manager().DoorCollider, ObjectRef(front->object().id())) << "frame " << i;
  }
  seconds(0.2f);
  // The pass closed its own door: the front box is back and the leaf shuts.
  EXPECT_TRUE(must(front->box()).enabled());
  EXPECT_FALSE(leaf().get_bool("OpenO"));
  // Standing in the back volume he is offered the way back.
  EXPECT_TRUE(button().active_in_hierarchy());
  EXPECT_EQ(manager().DoorCollider, ObjectRef(back->object().id()));
  tap();
  EXPECT_TRUE(leaf().get_bool("OpenI"));
  seconds(2.1f);
  EXPECT_GT(m.position().x, 1.0f);
  EXPECT_NEAR(heading_of(m), 90, 0.01f);
  EXPECT_FALSE(leaf().get_bool("OpenI"));
}

TEST_F(DoorPass, OfTwoOverlappingVolumesTheLatestStayChoosesTheDoor) {
  SceneObject& m = member({5, 0.02f, 5});
  InsideDoor& other = volume<InsideDoor>(-1, "OtherDoor");
  frames(1);
  world->dispatch_trigger(World::TriggerPhase::Stay, other.object().id(), m.id());
  world->dispatch_trigger(World::TriggerPhase::Stay, front->object().id(), m.id());
  EXPECT_EQ(manager().DoorCollider, ObjectRef(front->object().id()));
  world->dispatch_trigger(World::TriggerPhase::Stay, other.object().id(), m.id());
  EXPECT_EQ(manager().DoorCollider, ObjectRef(other.object().id()));
  EXPECT_EQ(manager().DoorOpenPosition, other.ObjPosition);
}

TEST_F(DoorPass, TheListsSwitchOnlyWhileTheMinimapFollowsTheMember) {
  SceneObject& on = world->create_object("On");
  SceneObject& off = world->create_object("Off");
  on.set_active(false);
  front->Enables = {on.id()};
  front->Disables = {off.id()};
  // Driving, the minimap follows the car: the door still opens and the member still walks through.
  SceneObject& car = world->create_object("Car");
  SceneObject& m = member({1.2f, 0.02f, 0});
  minimap().target = car.id();
  frames(3);
  tap();
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_FALSE(on.active_self());
  EXPECT_TRUE(off.active_self());
  seconds(2.1f);
  EXPECT_LT(m.position().x, -1.0f);
  // On foot the lists switch at the button.
  minimap().target = m.id();
  m.set_position({1.2f, 0.02f, 0});
  frames(3);
  tap();
  EXPECT_TRUE(on.active_self());
  EXPECT_FALSE(off.active_self());
}

TEST_F(DoorPass, PausingHoldsTheMemberAndTheLeafUntilPlayResumes) {
  SceneObject& m = member({1.2f, 0.02f, 0});
  frames(3);
  tap();
  seconds(1.0f);
  const Vec3 held = m.position();
  world->set_time_scale(0);
  frames(300);
  EXPECT_EQ(m.position(), held);
  EXPECT_TRUE(leaf().get_bool("OpenO"));
  EXPECT_FALSE(joystick().active_self());
  world->set_time_scale(1);
  seconds(0.9f);
  EXPECT_FALSE(joystick().active_self());
  seconds(0.2f);
  EXPECT_TRUE(joystick().active_self());
}

TEST_F(DoorPass, AButtonTapWithNoDoorToPassDoesNothing) {
  SceneObject& m = member({6, 0.02f, 0});
  frames(3);
  tap();
  EXPECT_TRUE(joystick().active_self());
  EXPECT_TRUE(walking_set_on(m));
  EXPECT_FALSE(manager().passing());
  EXPECT_FALSE(manager().is_invoking());
}

}  // namespace
}  // namespace fd::door_test
