// Places that swap parts of the scene behind the level controller's fade.
#include <gtest/gtest.h>

#include "game/world/change_position.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// The level is started and the swap place set up with the room hidden and the corridor shown, so
// each test can tell from the two active flags whether the swap has happened.
class SceneSwap : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(5);
    gm().StartOk();
    SceneObject& room_object = world().create_object("TestRoom");
    room_object.set_active(false);
    SceneObject& corridor_object = world().create_object("Corridor");
    SceneObject& place = world().create_object("RoomDoor");
    swap = &place.add<ChangePosition>();
    swap->Enables = {room_object.id()};
    swap->Disables = {corridor_object.id()};
    room = room_object.id();
    corridor = corridor_object.id();
    frames(1);
  }
  // Hands the event straight to the place, so no body has to overlap a collider.
  void enter(SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, swap->object().id(), body.id());
  }
  float fade() const { return alpha(gm().f_Image); }

  ChangePosition* swap = nullptr;
  ObjectId room, corridor;
};

TEST_F(SceneSwap, EnteringFadesAndSwapsOneSecondLaterWhileTheScreenIsDark) {
  // The fixture never assigns GM, so this shows that the component found the level controller by
  // itself.
  EXPECT_EQ(swap->GM, Ref<GameManager>(gm().id()));
  enter(*gm().controlled());
  const float swapped_after = seconds_until([&] { return obj(room)->active_self(); }, 3);
  EXPECT_NEAR(swapped_after, 1.0f, 2 * kFrame);
  EXPECT_FALSE(obj(corridor)->active_self());
  EXPECT_TRUE(active(gm().f_Image));
  EXPECT_GT(fade(), 0.99f) << "the swap was seen";
  // The fade clears again and the place stays for the next entry.
  EXPECT_GT(seconds_until([&] { return !active(gm().f_Image); }, 3), 0);
  EXPECT_NE(world().get(swap->object().id()), nullptr);
}

TEST_F(SceneSwap, EveryEntryFadesAndSwapsAgain) {
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    obj(room)->set_active(false);
    obj(corridor)->set_active(true);
    enter(*gm().controlled());
    seconds(0.5f);
    EXPECT_TRUE(active(gm().f_Image));
    EXPECT_FALSE(obj(room)->active_self());
    seconds(0.6f);
    EXPECT_TRUE(obj(room)->active_self());
    EXPECT_FALSE(obj(corridor)->active_self());
    seconds(2);
  }
}

TEST_F(SceneSwap, OnlyTheControlledMemberSwapsAndPausingHoldsTheSwap) {
  SceneObject& walker = world().create_object("Walker");
  walker.set_tag("OtherPlayers");
  enter(walker);
  seconds(2);
  EXPECT_FALSE(obj(room)->active_self());
  EXPECT_FALSE(active(gm().f_Image));

  enter(*gm().controlled());
  seconds(0.5f);
  world().set_time_scale(0);
  // Five seconds at time scale 0 must not count: 0.5 s before and 0.6 s after add up to 1.1 s,
  // just past the swap.
  seconds(5);
  EXPECT_FALSE(obj(room)->active_self());
  world().set_time_scale(1);
  seconds(0.6f);
  EXPECT_TRUE(obj(room)->active_self());
}

}  // namespace
}  // namespace fd::level_flow_test
