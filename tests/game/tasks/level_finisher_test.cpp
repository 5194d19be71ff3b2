// Finish and failure points, and the outcome camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "game/tasks/catch_in_range.h"
#include "game/tasks/level_finisher.h"
#include "game/tasks/success.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Sends trigger-enter events straight to finish and failure points, so no body has to be walked
// into a volume, and then watches when the game manager starts an outcome. Each case begins on
// level 5 with StartOk already called. finish_point sets only the delay and the driving flag; the
// point finds its game manager by itself, as the first case checks. The last case uses no point at
// all: it calls LevelComplete and measures the path of the outcome camera around Zone5.
class Finish : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(5);
    gm().StartOk();
  }
  LevelFinisher& finish_point(float delay, bool by_car) {
    SceneObject& point = world().create_object("FinishPoint");
    auto& f = point.add<LevelFinisher>();
    f.WinDelay = delay;
    f.CarFinish = by_car;
    return f;
  }
  void enter(Component& point, SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, point.object().id(), body.id());
  }
  SceneObject& player() { return *gm().controlled(); }
  RigidBody& car_body() { return part<RigidBody>("/Car"); }
};

TEST_F(Finish, ThePlayerReachingAFinishPointWinsAfterItsDelayAndThePointGoes) {
  LevelFinisher& f = finish_point(1.5f, false);
  EXPECT_EQ(f.GM, Ref<GameManager>(gm().id()));
  // The id is kept because the object is destroyed later; looking it up then gives null, while `f`
  // could no longer be used.
  const ObjectId point = f.object().id();
  part(gm().DashboardCanvas).set_enabled(true);
  enter(f, player());
  EXPECT_FALSE(active(gm().Controls));  // HUD hidden at once
  EXPECT_FALSE(gm().outcome_started());
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 1.5f, 0.02f);
  frames(1);
  EXPECT_EQ(world().get(point), nullptr);
  // Not a driving finish: the car and its dashboard are left alone.
  EXPECT_FLOAT_EQ(car_body().drag, 1);
  EXPECT_TRUE(part(gm().DashboardCanvas).enabled());
}

TEST_F(Finish, WithNoDelayTheLevelCompletesOnTheNextFrameNotInsideTheTrigger) {
  LevelFinisher& f = finish_point(0, false);
  enter(f, player());
  EXPECT_FALSE(gm().outcome_started());
  frames(1);
  EXPECT_TRUE(gm().outcome_started());
}

TEST_F(Finish, ADrivingFinishBrakesTheCarAndHidesTheDashboard) {
  gm().CarControls();
  ASSERT_TRUE(part(gm().DashboardCanvas).enabled());
  LevelFinisher& f = finish_point(0.5f, true);
  // A finish point answers only to the Player tag, so the car must carry it before its entry
  // counts.
  at("/Car").set_tag("Player");
  enter(f, at("/Car"));
  EXPECT_FLOAT_EQ(car_body().drag, 6);
  EXPECT_FALSE(part(gm().DashboardCanvas).enabled());
  // Just past the 0.5 s delay.
  seconds(0.6f);
  EXPECT_TRUE(gm().outcome_started());
}

TEST_F(Finish, AFinishPointReachedWithTheHudHiddenStillWins) {
  gm().GuiOff();
  LevelFinisher& f = finish_point(0, false);
  enter(f, player());
  frames(1);
  EXPECT_TRUE(gm().outcome_started());
}

TEST_F(Finish, EnablesAndDisablesSwitchTheirListsAndSkipEmptyEntries) {
  LevelFinisher& f = finish_point(0, false);
  SceneObject& lamp = world().create_object("Lamp");
  SceneObject& sign = world().create_object("Sign");
  // The lamp starts off and the sign on, so each call has a visible change to make. The empty
  // entry comes first in one list and last in the other, so skipping it must not end the loop
  // early.
  lamp.set_active(false);
  f.EnableObjects = {ObjectRef{}, lamp.id()};
  f.DisableObjects = {sign.id(), ObjectRef{}};
  f.Enables();
  EXPECT_TRUE(lamp.active_self());
  EXPECT_TRUE(sign.active_self());
  f.Disables();
  EXPECT_FALSE(sign.active_self());
  EXPECT_TRUE(lamp.active_self());
  EXPECT_FALSE(gm().outcome_started());  // neither finishes the level
}

TEST_F(Finish, OnlyThePlayerTagTriggersFinishAndFailurePoints) {
  LevelFinisher& f = finish_point(0, false);
  SceneObject& failure = world().create_object("FailurePoint");
  auto& catcher = failure.add<CatchInRange>();
  // The lower-case "player" checks that the tag must match exactly, case included.
  for (const char* tag : {"OtherPlayers", "FootBall", "Untagged", "player"}) {
    SceneObject& walker = world().create_object(tag);
    walker.set_tag(tag);
    enter(f, walker);
    enter(catcher, walker);
  }
  // A win with no delay comes a frame after the entry, so a few frames are needed before its
  // absence means anything.
  frames(3);
  EXPECT_FALSE(gm().outcome_started());
  EXPECT_TRUE(active(gm().Controls));

  enter(catcher, player());
  EXPECT_TRUE(gm().outcome_started());  // at once
  seconds(2.1f);
  EXPECT_TRUE(active(gm().Loose));
  EXPECT_NE(world().get(failure.id()), nullptr);  // the failure point stays
}

TEST_F(Finish, TheOutcomeCameraStartsAtThePlayCameraAndCirclesTheLevelsTarget) {
  for (bool driving : {false, true}) {
    SCOPED_TRACE(driving ? "driving" : "walking");
    // Reopened for each pass, so the outcome of the walking pass does not carry over into the
    // driving one.
    open_level(5);
    gm().StartOk();
    if (driving) gm().PlayerCar();
    SceneObject& camera = at("/SuccessFailCam");
    const Vec3 start = driving ? at("/CarCamera").position() : at("/MainCamera").position();
    gm().LevelComplete();
    frames(1);  // the camera's first frame, then its first turn
    EXPECT_FALSE(active(gm().CarCamera));
    const Vec3 centre = at("/Zones/Zone5").position();
    // Measured on the ground plane only; the camera's height is compared separately with its
    // starting height.
    auto distance = [&](Vec3 a) { Vec3 d = a - centre; return std::sqrt(d.x * d.x + d.z * d.z); };
    EXPECT_NEAR(distance(camera.position()), distance(start), 1e-3);
    const float heading_before = camera.heading();
    seconds(1);
    EXPECT_NEAR(camera.position().y, start.y, 1e-3);
    EXPECT_NEAR(distance(camera.position()), distance(start), 1e-3);
    // 20 degrees a second about the target, looking at it.
    float turned = camera.heading() - heading_before;
    // Headings wrap at a full turn: going from 350 to 10 reads as -340, and adding 360 gives the
    // real turn of 20.
    if (turned < -180) turned += 360;
    if (turned > 180) turned -= 360;
    // The sign is dropped, so either direction of circling passes.
    EXPECT_NEAR(std::abs(turned), 20, 1.0f);
  }
}

}  // namespace
}  // namespace fd::level_flow_test
