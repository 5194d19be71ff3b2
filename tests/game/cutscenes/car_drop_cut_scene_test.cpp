// The drop-off at the end of level 8's ride: the car brakes at once, and a second later the family
// steps out beside the car and walks to its places while the driver stands on foot by the door.
#include <gtest/gtest.h>

#include "engine/kits/car_controller.h"
#include "engine/ui/canvas.h"
#include "game/cutscenes/car_drop_cut_scene.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "tests/game/player/car_ride_world.h"

namespace fd::level_flow_test {
namespace {

// Puts the family in the car in level 8, builds a drop-off beside the ride and calls its trigger
// directly, then runs frames to see what happens at once, after the wait and at the end. P pairs
// each family member with the spot to walk to, while the two object lists switch cameras and
// controls. The drop-off's object is destroyed when it finishes, so drop_ must not be used after
// that; gone() asks the world by id instead.
class DropOff : public CarRide {
 protected:
  void SetUp() override {
    CarRide::SetUp();
    open_ride_level(8);
    gm().StartOk();
    frames(1);
    board();
    // This is 50 units from the origin (30, 40, 50 triangle), so a character left near the origin
    // fails the later check of being within 6 units of the car.
    car().set_position({30, 0, -40});
    SceneObject& place = world().create_object("DropOff");
    drop_ = &place.add<CarDropCutScene>();
    for (ObjectRef m : {gm().Mother, gm().Daughter, gm().Son}) {
      SceneObject& spot = world().create_object(at(m).name() + "Spot");
      drop_->P.push_back({m, spot.id()});
    }
    // What the drop-off's own lists bring back in the play scene.
    drop_->EnableObjects = {gm().MainCamera, gm().Joystick};
    drop_->DisableObject = {gm().CarCamera, gm().CarGUI[0]};
    drop_id_ = place.id();
    // Gives the new component its first frame before a test triggers it.
    frames(1);
  }
  bool gone() const { return world().get(ObjectRef{drop_id_}) == nullptr; }

  CarDropCutScene* drop_ = nullptr;
  ObjectId drop_id_;
};

TEST_F(DropOff, TheCarBrakesAtOnceAndTheFamilyGetsOutASecondLater) {
  ASSERT_FALSE(at(gm().Mother).active_self()) << "the family rode along";
  const std::vector<Players> family = drop_->P;  // the drop-off goes with its object at the end
  // No frame runs between this call and the checks down to the joystick, so they cover only what
  // the trigger does immediately.
  drop_->on_trigger_enter(car());
  EXPECT_FLOAT_EQ(drag(), 5);
  EXPECT_FALSE(part(gm().DashboardCanvas).enabled());
  EXPECT_FALSE(part<CarController>(car()).accepts_input);
  EXPECT_TRUE(active(gm().MainCamera));
  EXPECT_FALSE(active(gm().CarCamera));
  EXPECT_FALSE(active(gm().CarGUI[0]));
  EXPECT_TRUE(active(gm().Joystick));

  // At 60 frames a second this is 57 frames, just short of the one-second wait. The 0.1 s below
  // adds 6 more, reaching 1.05 s, just past it.
  seconds(0.95f);
  EXPECT_FALSE(member().active_self());
  EXPECT_FALSE(walker(gm().Mother).enabled()) << "nobody is sent before the second is over";
  seconds(0.1f);
  for (const Players& p : family) {
    SceneObject& character = at(p.PlayersNavMesh);
    EXPECT_TRUE(character.active_self()) << character.name();
    EXPECT_TRUE(walker(p.PlayersNavMesh).enabled()) << character.name();
    EXPECT_EQ(walker_destination(p.PlayersNavMesh), p.Destinations) << character.name();
    EXPECT_LT(distance(character.position(), car().position()), 6) << character.name() << " steps out by the car";
  }
  EXPECT_TRUE(member().active_self());
  EXPECT_NEAR(distance(member().position(), out_position().position()), 0, 1e-4f);
  EXPECT_TRUE(part<PlayerMove>(member()).enabled());
  EXPECT_TRUE(part<PlayerInputControllerC>(member()).enabled());
  EXPECT_TRUE(part<PlayerAnimationC>(member()).enabled());
  EXPECT_EQ(map_target(), ObjectRef(member().id()));
  frames(1);
  EXPECT_TRUE(gone());
}

TEST_F(DropOff, OnlyTheCarStartsItAndOnlyOnce) {
  drop_->on_trigger_enter(stranger("OtherPlayers"));
  drop_->on_trigger_enter(stranger("Player"));
  // Longer than the one-second wait, so a drop-off wrongly started by either stranger would have
  // finished its work and shown here.
  seconds(1.2f);
  EXPECT_FALSE(gone());
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_FALSE(member().active_self());

  drop_->on_trigger_enter(car());
  seconds(0.5f);
  // Arrives halfway through the first wait. If it started a second one, that would place the
  // driver again at about 1.5 s.
  drop_->on_trigger_enter(car());
  seconds(0.6f);
  ASSERT_TRUE(member().active_self());
  // Moved away 1.1 s after the first arrival, once the driver is out. The next 1.2 s run to 2.3 s,
  // well past 1.5 s, so a second placing would pull the driver back from here.
  member().set_position({0, 0, 0});
  seconds(1.2f);
  EXPECT_NEAR(distance(member().position(), {0, 0, 0}), 0, 1e-4f) << "a second arrival places nobody again";
  EXPECT_TRUE(gone());
}

TEST_F(DropOff, ACharacterMissingFromTheListIsReportedAndTheOthersStillGo) {
  // SetUp fills P in the order mother, daughter, son, so this blanks the daughter. The son comes
  // after her, and his walker being on shows that the loop went past the gap.
  drop_->P[1].PlayersNavMesh = ObjectRef{};
  drop_->on_trigger_enter(car());
  seconds(1.1f);
  EXPECT_TRUE(world().problems().contains("an entry of P has no character"));
  EXPECT_TRUE(walker(gm().Son).enabled());
  EXPECT_TRUE(member().active_self());
}

}  // namespace
}  // namespace fd::level_flow_test
