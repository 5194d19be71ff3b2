// Boarding the family car under the fade, the passengers of each level, and getting out at an exit
// point, on the level flow's test scene.
#include <gtest/gtest.h>

#include "engine/kits/car_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/canvas.h"
#include "game/player/get_player.h"
#include "game/player/out_of_car.h"
#include "game/player/player_move.h"
#include "game/player/rpg_camera.h"
#include "game/player/sit_player.h"
#include "tests/game/player/car_ride_world.h"

namespace fd::level_flow_test {
namespace {

// Plays a ride from the button to the exit: boarding under a one-second fade, the passengers
// hidden in each level, who is offered the boarding button, and what an exit point does. Boarding
// opens level 4 and starts play, so its tests begin on foot, while GettingOut goes on from there
// with the member already driving. The tests advance the world themselves between checks, so the
// place of a check among the frames() and seconds() calls decides which moment of the ride it
// sees.
class Boarding : public CarRide {
 protected:
  void SetUp() override {
    CarRide::SetUp();
    open_ride_level(4);
    gm().StartOk();  // play: HUD and walking controls
    frames(1);
  }
  bool controls() const { return active(gm().Controls); }
};

TEST_F(Boarding, TheButtonFadesAndASecondLaterUnderTheFadeTheMemberIsDrivingTheCar) {
  ASSERT_TRUE(seat().active_self()) << "level 4 shows the car's boarding place at set-up";
  ride().EnterInCar();
  EXPECT_FALSE(controls());
  EXPECT_FALSE(part<MapMarker>(seat()).enabled());
  EXPECT_TRUE(active(gm().f_Image)) << "the fade has begun";
  // 0.9 s and then 0.15 s more bracket the switch that is due at 1 s: still on foot at 0.9 s,
  // driving at 1.05 s.
  seconds(0.9f);
  EXPECT_TRUE(member().active_self()) << "nothing switches before the screen is dark";
  EXPECT_TRUE(active(gm().MainCamera));
  seconds(0.15f);
  EXPECT_FALSE(member().active_self());
  EXPECT_TRUE(active(gm().CarCamera));
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_EQ(map_target(), gm().Car);
  EXPECT_TRUE(controls());
  EXPECT_TRUE(active(gm().CarGUI[0]));
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_TRUE(part(gm().DashboardCanvas).enabled());
  EXPECT_TRUE(part<CarController>(car()).enabled());
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_FALSE(kinematic());
  // NextParticle is indexed by level, so level 4 shows entry 4 and its neighbour stays hidden.
  EXPECT_TRUE(marker(4).active_self());
  EXPECT_FALSE(marker(3).active_self());
  EXPECT_FALSE(seat().active_self());
  EXPECT_FALSE(active(gm().CarInButton));
  EXPECT_TRUE(at(ride().temp).active_self());
  EXPECT_EQ(ride().phase(), CarPlayer::Phase::Driving);
}

TEST_F(Boarding, PressingAgainDuringTheFadeOrWhileDrivingBoardsOnce) {
  ride().EnterInCar();
  seconds(0.5f);
  ride().EnterInCar();
  // This makes 1.1 s since the first press. If the press at 0.5 s had restarted the delay, the
  // switch would come at 1.5 s and the phase would not be Driving yet.
  seconds(0.6f);
  ASSERT_EQ(ride().phase(), CarPlayer::Phase::Driving);
  ride().EnterInCar();
  frames(1);
  EXPECT_TRUE(controls()) << "a press while driving hides nothing";
  // A pending EnteringInCar would run the boarding a second time later on, even though nothing
  // shows in this frame.
  EXPECT_FALSE(ride().is_invoking("EnteringInCar"));
}

TEST_F(Boarding, APauseDuringTheFadeDelaysTheSwitchByThePause) {
  ride().EnterInCar();
  seconds(0.5f);
  world().set_time_scale(0);
  seconds(3);
  EXPECT_TRUE(member().active_self());
  world().set_time_scale(1);
  // Half of the second was used up before the pause, so 0.5 s remains; the 3 s at time scale 0
  // must not count.
  const float rest = seconds_until([&] { return !member().active_self(); }, 2);
  EXPECT_NEAR(rest, 0.5f, 0.03f);
}

TEST_F(Boarding, TheTruckControlFadesFirstAndBoardsTheCarASecondLater) {
  ride().EnterInTruck();
  EXPECT_FALSE(controls());
  EXPECT_NEAR(seconds_until([&] { return active(gm().CarCamera); }, 2), 1.0f, 0.03f);
  EXPECT_TRUE(marker(4).active_self());
}

TEST_F(Boarding, ABoardingLevelWithoutADestinationReportsItAndStillDrives) {
  // Leaves entries 0 to 2, so level 4 has no marker to show and boarding has to carry on without
  // one.
  ride().NextParticle.resize(3);
  board();
  EXPECT_EQ(ride().phase(), CarPlayer::Phase::Driving);
  EXPECT_TRUE(world().problems().contains("NextParticle has no entry for level 4"));
}

// ---- who rides along ----

struct Riders {
  int level;
  bool mother, son, daughter;  // hidden on boarding
};

// Derives from CarRide and not from Boarding, because the level comes from the parameter and the
// test has to open it itself.
class Passengers : public CarRide, public ::testing::WithParamInterface<Riders> {};

TEST_P(Passengers, BoardingHidesTheLevelsPassengersAndSwitchesOffTheirWalking) {
  const Riders r = GetParam();
  open_ride_level(r.level);
  // Everyone is made visible with the walker on before boarding, so a member found hidden
  // afterwards was hidden by the boarding and not by the level's set-up.
  for (ObjectRef m : {gm().Mother, gm().Son, gm().Daughter}) {
    at(m).set_active(true);
    walker(m).set_enabled(true);
  }
  board();
  const std::pair<ObjectRef, bool> rows[] = {{gm().Mother, r.mother}, {gm().Son, r.son}, {gm().Daughter, r.daughter}};
  for (auto [m, hidden] : rows) {
    const SceneObject& o = at(m);
    EXPECT_EQ(o.active_self(), !hidden) << o.name() << " in level " << r.level;
    EXPECT_EQ(walker(m).enabled(), !hidden) << o.name() << "'s walker in level " << r.level;
  }
}

// Riders{3, false, true, false} reads: in level 3 boarding hides the son and leaves the mother and
// the daughter. The rows with three times false check that nobody is hidden.
INSTANTIATE_TEST_SUITE_P(ByLevel, Passengers,
                         ::testing::Values(Riders{3, false, true, false}, Riders{15, false, true, false},
                                           Riders{5, true, false, false}, Riders{8, true, true, true},
                                           Riders{4, false, false, false}, Riders{16, false, false, false},
                                           Riders{0, false, false, false}));

// ---- boarding places ----

TEST_F(Boarding, ABoardingPlaceOffersTheButtonToTheMemberOnFootOnly) {
  SceneObject& place = world().create_object("GetPlayer");
  auto& get_in = place.add<GetPlayer>();
  auto& sit = seat().add<SitPlayer>();
  frames(1);
  // Both kinds of place are driven through the BoardingPlace interface with the same steps. The
  // last step leaves the button hidden, which the first check of the second round relies on.
  for (BoardingPlace* p : {static_cast<BoardingPlace*>(&get_in), static_cast<BoardingPlace*>(&sit)}) {
    p->on_trigger_stay(stranger("OtherPlayers"));
    EXPECT_FALSE(active(gm().CarInButton));
    p->on_trigger_stay(car());
    EXPECT_FALSE(active(gm().CarInButton)) << "the car is tagged Player too, but is no one to board";
    p->on_trigger_stay(member());
    EXPECT_TRUE(active(gm().CarInButton));
    // Somebody else walking away must not take the button from the member who still stands there.
    p->on_trigger_exit(stranger("OtherPlayers"));
    EXPECT_TRUE(active(gm().CarInButton));
    p->on_trigger_exit(member());
    EXPECT_FALSE(active(gm().CarInButton));
  }
}

// ---- getting out ----

class GettingOut : public Boarding {
 protected:
  // Boards first, so every test starts behind the wheel, and hides NextStage so that finding it
  // active later proves the exit point worked. The car is moved and turned away from where it
  // boarded, so the member has to be put down at the out position as it lies now, since that
  // object is a child of the car.
  void SetUp() override {
    Boarding::SetUp();
    board();
    SceneObject& point = world().create_object("ExitPoint");
    exit_ = &point.add<OutOfCar>();
    next_ = &world().create_object("NextStage");
    next_->set_active(false);
    exit_->IfNext = next_->id();
    car().set_position({40, 0, 12});
    car().set_euler_angles({0, 30, 0});
    frames(1);
  }
  bool exit_point_gone() const { return world().get(ObjectRef{exit_id_}) == nullptr; }

  OutOfCar* exit_ = nullptr;
  SceneObject* next_ = nullptr;
  // Has to be set before the exit is triggered. exit_point_gone() looks the object up by this id,
  // because exit_ can no longer be used once the object is destroyed.
  ObjectId exit_id_;
};

TEST_F(GettingOut, TheCarAtAnExitPointPutsTheMemberOnFootBesideItAndFreezesTheCarASecondLater) {
  exit_id_ = exit_->object().id();
  // The trigger is called directly, so the checks up to the next frames() see what happens within
  // the call itself. The removal of the exit point is checked a frame later and the freeze a
  // second later.
  exit_->on_trigger_enter(car());
  EXPECT_TRUE(member().active_self());
  EXPECT_NEAR(distance(member().position(), out_position().position()), 0, 1e-4f);
  EXPECT_NEAR(member().heading(), out_position().heading(), 0.01f);
  EXPECT_TRUE(active(gm().MainCamera));
  EXPECT_FALSE(active(gm().CarCamera));
  EXPECT_EQ(map_target(), ObjectRef(member().id()));
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_FALSE(part(gm().DashboardCanvas).enabled());
  EXPECT_FALSE(active(gm().CarGUI[0]));
  // Drag goes from 0.05 while driving to 5, which brakes the car during the second in which
  // physics still moves it.
  EXPECT_FLOAT_EQ(drag(), 5);
  EXPECT_FALSE(kinematic()) << "it coasts to a stop first";
  EXPECT_TRUE(next_->active_self());
  auto& controller = part<CarController>(car());
  EXPECT_TRUE(controller.enabled()) << "getting out leaves the controller on";
  EXPECT_FALSE(controller.accepts_input) << "but nobody drives it";
  frames(1);
  EXPECT_TRUE(exit_point_gone());
  EXPECT_NEAR(seconds_until([&] { return kinematic(); }, 2), 1.0f, 0.03f);
  EXPECT_EQ(ride().phase(), CarPlayer::Phase::OnFoot);
}

TEST_F(GettingOut, AnExitPointWorksOnceEvenWithTwoEntersInOneStep) {
  exit_->on_trigger_enter(car());
  // Undoes two effects of the first enter, so that a second one would show: NextStage would be
  // active again and the member would be back at the out position.
  next_->set_active(false);
  member().set_position({0, 0, 0});
  exit_->on_trigger_enter(car());
  EXPECT_FALSE(next_->active_self());
  EXPECT_NEAR(distance(member().position(), {0, 0, 0}), 0, 1e-4f);
}

TEST_F(GettingOut, BodiesOtherThanTheCarPassAnExitPointWithoutEffect) {
  exit_->on_trigger_enter(stranger("OtherPlayers"));
  exit_->on_trigger_enter(stranger("Player"));  // the member on foot, or anyone else tagged so
  // Longer than the one-second delay that getting out uses, so an effect that comes late would
  // show as well.
  seconds(1.2f);
  EXPECT_FALSE(next_->active_self());
  EXPECT_TRUE(active(gm().CarCamera));
  EXPECT_FALSE(member().active_self());
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_NE(world().get(exit_->object().id()), nullptr) << "it stays armed for the car";
}

TEST_F(GettingOut, BoardingAgainWithinTheSecondKeepsTheCarRolling) {
  exit_->on_trigger_enter(car());
  // The freeze is due at 1 s and the new boarding at 1.3 s. The checks run at 1.4 s, after both,
  // and must find the car driven and not frozen.
  seconds(0.3f);
  ride().EnterInCar();
  seconds(1.1f);
  EXPECT_EQ(ride().phase(), CarPlayer::Phase::Driving);
  EXPECT_FALSE(kinematic());
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_TRUE(part<CarController>(car()).accepts_input);
}

// Uses CarRide directly, because level 16 starts in the car. EnterInCar is never called here, so
// walking, the tag and the camera's target have to be right after OutOfCar alone.
TEST_F(CarRide, GettingOutInTheLevelThatStartsInTheCarGivesTheMemberItsWalkingAndItsCamera) {
  open_ride_level(16);
  gm().StartOk();
  frames(1);
  ASSERT_TRUE(active(gm().CarCamera));
  ride().OutOfCar();
  EXPECT_TRUE(part<PlayerMove>(member()).enabled());
  EXPECT_TRUE(member().compare_tag("Player"));
  EXPECT_EQ(part<RPGCamera>(gm().MainCamera).target, ObjectRef(member().id()));
}

}  // namespace
}  // namespace fd::level_flow_test
