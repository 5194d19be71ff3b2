// The bath point and the hand-washing point on the level flow's test scene: what the player sees
// when the member walks in, and when each part of the sequence comes.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/player/in_app_purchase.h"
#include "game/tasks/bathroom.h"
#include "game/tasks/wash_hands.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Both points are driven from here: level 13 is opened and put into play, each derived fixture
// builds its point with the objects that point switches, and one frame lets the point start. A
// test then sends an Enter event by hand and measures how long each switch takes. Ids are copied
// before the arrival where a test later asks whether an object is gone, since a finished point
// destroys itself.
class HomeCarePoint : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(13);
    gm().StartOk();  // play: HUD and walking controls on screen
    frames(1);
  }
  SceneObject& object_named(const char* name, bool active = true) {
    SceneObject& o = world().create_object(name);
    o.set_active(active);
    return o;
  }
  void enter(Component& point, SceneObject& body) {
    // The event goes straight to the point, so a test need not move the body there, and effects
    // checked right after the call must have come from the trigger handler itself.
    world().dispatch_trigger(World::TriggerPhase::Enter, point.object().id(), body.id());
  }
  SceneObject& member() { return *gm().controlled(); }
  bool stick() const { return obj(gm().Joystick)->active_self(); }
};

class Bath : public HomeCarePoint {
 protected:
  void SetUp() override {
    HomeCarePoint::SetUp();
    bath_ = &object_named("BathPoint").add<Bathroom>();
    this_marker_ = &object_named("BathMarker");
    next_marker_ = &object_named("BedsMarker", false);
    towel_ = &object_named("Towel");
    foam_ = &object_named("Foam", false);
    bath_->ThisParticle = this_marker_->id();
    bath_->NextParticle = next_marker_->id();
    // The second entry is an empty reference, which the bath has to pass over while still
    // switching the towel.
    bath_->ObjectsOnOff = {towel_->id(), ObjectRef{}};
    bath_->Bathing = {foam_->id()};
    frames(1);  // its first frame finds the level controller
  }
  const EyeCutScene& blink() const { return must(must(obj(gm().EyeCutScene)).get<EyeCutScene>()); }

  Bathroom* bath_ = nullptr;
  SceneObject *this_marker_ = nullptr, *next_marker_ = nullptr, *towel_ = nullptr, *foam_ = nullptr;
};

TEST_F(Bath, ThePlayerWalkingInHidesTheListBlinksASecondLaterAndSixSecondsOnMovesToTheNextStep) {
  EXPECT_EQ(bath_->GM, Ref<GameManager>(gm().id()));
  // Copied now because the point is destroyed by the end, when bath_ may no longer be read.
  const ObjectId point = bath_->object().id();
  enter(*bath_, member());
  // No frame runs between the arrival and these checks, so the marker, both lists and the joystick
  // must change inside the trigger call.
  EXPECT_FALSE(this_marker_->active_self());
  EXPECT_FALSE(towel_->active_self());
  EXPECT_TRUE(foam_->active_self());
  EXPECT_FALSE(stick()) << "the member stays at the tub for the bath";
  EXPECT_FALSE(active(gm().EyeCutScene));

  EXPECT_NEAR(seconds_until([&] { return active(gm().EyeCutScene); }), 1.0f, 0.02f);
  EXPECT_EQ(blink().Statement, "Bath Time...");
  EXPECT_FLOAT_EQ(blink().TextTime, 2);

  // Counted from the blink, not from the arrival: 1 + 6 puts the next step 7 seconds after walking
  // in.
  EXPECT_NEAR(seconds_until([&] { return next_marker_->active_self(); }), 6.0f, 0.02f);
  EXPECT_TRUE(towel_->active_self());
  EXPECT_FALSE(foam_->active_self());
  EXPECT_TRUE(stick());
  EXPECT_FALSE(this_marker_->active_self());
  frames(1);
  EXPECT_EQ(world().get(ObjectRef{point}), nullptr) << "a bath point plays once";
}

TEST_F(Bath, OtherBodiesAndASecondEntryStartNoBath) {
  SceneObject& walker = object_named("Son");
  walker.set_tag("OtherPlayers");
  enter(*bath_, walker);
  // Long enough to pass the 1 second mark at which a bath started by this body would have shown
  // its blink.
  seconds(1.5f);
  EXPECT_TRUE(towel_->active_self());
  EXPECT_FALSE(active(gm().EyeCutScene));

  enter(*bath_, member());
  seconds(0.5f);
  enter(*bath_, member());  // out and in again while the bath runs
  // Half a second of the 7 has gone, so 6.5 remain. A sequence started over by the second entry
  // would need the full 7.
  EXPECT_NEAR(seconds_until([&] { return next_marker_->active_self(); }), 6.5f, 0.02f);
}

TEST_F(Bath, WithABathAnimationTheMemberStandsAtTheTubFacingItUntilTheBathEnds) {
  SceneObject& spot = object_named("AtTheTub");
  spot.set_position({2, 0, 3});
  spot.set_rotation(Quat::euler(0, -90, 0));
  bath_->BathSpot = spot.id();
  bath_->BathAnim.name = "cleaning";
  enter(*bath_, member());
  // Read with no frame in between: the member is placed and turned during the arrival, not when
  // the blink comes.
  EXPECT_NEAR(distance(member().position(), spot.position()), 0, 1e-4f);
  EXPECT_NEAR(member().rotation().to_euler().y, -90, 0.01f);
  // Just past the 7 seconds of the whole bath, when the joystick must be back with a clip set too.
  seconds(7.1f);
  EXPECT_TRUE(stick());
}

class Washing : public HomeCarePoint {
 protected:
  void SetUp() override {
    HomeCarePoint::SetUp();
    SceneObject& point = object_named("WashPoint");
    point.add<Collider>().is_trigger = true;
    // A child of the point, so that its removal can be told apart from that of the point, which
    // lasts until the end.
    marker_ = &world().create_object("Marker", point.id());
    wash_ = &point.add<WashHands>();
    // The order matters: the position in this list is matched against InAppPurchase::ID, so 0 is
    // the father's model and 1 the mother's.
    for (const char* name : {"FatherWashing", "MotherWashing"}) models_.push_back(object_named(name, false).id());
    wash_->HandwashPlayer = models_;
    camera_ = &object_named("CloseUp", false);
    next_ = &object_named("TaskPoint", false);
    wash_->CutCamera = camera_->id();
    wash_->Next = next_->id();
    frames(1);
  }
  // The point destroys itself at the end, so the models are kept here.
  SceneObject& model(int i) { return *obj(models_[size_t(i)]); }

  std::vector<ObjectRef> models_;
  WashHands* wash_ = nullptr;
  SceneObject *marker_ = nullptr, *camera_ = nullptr, *next_ = nullptr;
};

TEST_F(Washing, TheCloseUpComesUnderTheFadeAndLastsFourSecondsThenPlayResumes) {
  const ObjectId point = wash_->object().id();
  const ObjectId marker = marker_->id();
  enter(*wash_, member());
  EXPECT_FALSE(must(wash_->get_component<Collider>()).enabled()) << "it runs once";
  frames(1);
  EXPECT_EQ(world().get(ObjectRef{marker}), nullptr);
  EXPECT_TRUE(active(gm().f_Image)) << "the fade starts at once";
  EXPECT_TRUE(active(gm().MainCamera));

  // One frame of the 1 second fade was already spent above, so that much less is left to wait.
  EXPECT_NEAR(seconds_until([&] { return camera_->active_self(); }), 1.0f - kFrame, 0.02f);
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(member().active_self());
  EXPECT_TRUE(model(0).active_self());
  EXPECT_FALSE(model(1).active_self());
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_FALSE(stick());

  // Starts at the close-up, so play resumes 1 + 4 = 5 seconds after the arrival.
  EXPECT_NEAR(seconds_until([&] { return next_->active_self(); }), 4.0f, 0.02f);
  EXPECT_TRUE(member().active_self());
  EXPECT_TRUE(active(gm().MainCamera));
  EXPECT_FALSE(camera_->active_self());
  EXPECT_FALSE(model(0).active_self());
  EXPECT_TRUE(active(gm().Controls));
  EXPECT_TRUE(stick());
  EXPECT_EQ(world().get(ObjectRef{point}), nullptr);
}

TEST_F(Washing, TheCloseUpShowsTheModelOfTheChosenCharacter) {
  InAppPurchase::ID = 1;
  // The index changed after the level was opened, so the tag that the point looks for has to be
  // put on her by hand.
  member().set_tag("Player");  // as if she had been chosen before the level
  enter(*wash_, member());
  // Falls inside the close-up, which runs from 1 to 5 seconds; after that both models are off
  // again and the check would prove nothing.
  seconds(1.1f);
  EXPECT_FALSE(model(0).active_self());
  EXPECT_TRUE(model(1).active_self());
}

TEST_F(Washing, ACharacterWithoutAModelIsReportedAndTheWashingStillEnds) {
  // Index 1 now lies past the end of a list of one. The point must not read that entry, yet must
  // still bring the camera back and switch on the next step.
  wash_->HandwashPlayer.resize(1);  // a model for the first character only
  InAppPurchase::ID = 1;
  member().set_tag("Player");
  // An empty sink receives the report, which is still kept for the contains() check at the end.
  world().problems().set_sink({});
  enter(*wash_, member());
  seconds(5.2f);
  EXPECT_TRUE(next_->active_self());
  EXPECT_TRUE(active(gm().MainCamera));
  EXPECT_TRUE(world().problems().contains("HandwashPlayer has no model for the selected player index 1"));
}

TEST_F(Washing, BodiesNotTaggedPlayerDoNothing) {
  SceneObject& walker = object_named("Son");
  walker.set_tag("OtherPlayers");
  enter(*wash_, walker);
  seconds(1.2f);
  // The collider is what a real run switches off first, so finding it enabled shows that the point
  // is still open to the player.
  EXPECT_TRUE(must(wash_->get_component<Collider>()).enabled());
  EXPECT_FALSE(camera_->active_self());
  EXPECT_NE(world().get(ObjectRef{marker_->id()}), nullptr);
}

}  // namespace
}  // namespace fd::level_flow_test
