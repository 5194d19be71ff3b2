// Seats on the level flow's test scene: who is seated, when each step comes, with and without a
// chair, and what a seat for the player does with the controls and the level.
#include <gtest/gtest.h>

#include "game/tasks/clip_state.h"
#include "game/tasks/sit_here.h"
#include "game/world/chair_back.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Sends arrivals to a seat and measures when the sitter is moved onto the mark, when the chair
// slides and when the level is completed. SetUp starts level 12 and gives the seat a turned mark
// and a hidden cushion to switch on, with no chair and no finish. The tests then set the sitter's
// name and the options they need, call enter() and step time, reading the outcome from positions,
// active flags and the level controller. A last test checks how a clip's name becomes a state
// name.
class Seat : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(12);
    gm().StartOk();
    frames(1);
    seat_ = &world().create_object("Sofa").add<SitHere>();
    place_ = &world().create_object("SofaSeat");
    place_->set_position({4, 0.1f, 7});
    place_->set_rotation(Quat::euler(0, 180, 0));
    shown_ = &world().create_object("Cushion");
    shown_->set_active(false);
    seat_->SittingPosition = place_->id();
    seat_->Enables = {shown_->id()};
    seat_->anim.name = "sit_down";
    frames(1);
  }
  // Delivers the enter event directly, so the body needs no collider and need not be near the
  // seat.
  void enter(SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, seat_->object().id(), body.id());
  }
  SceneObject& chair_with_slide() {
    SceneObject& chair = world().create_object("Chair");
    // Starts disabled, because slid() takes the component being enabled as the sign that the slide
    // has begun.
    chair.add<ChairBack>().set_enabled(false);
    return chair;
  }
  // Compares positions only; the heading is checked separately where it matters.
  bool seated(const SceneObject& who) const { return distance(who.position(), place_->position()) < 1e-4f; }
  bool slid(const SceneObject& chair) const { return must(chair.get<ChairBack>()).enabled(); }

  SitHere* seat_ = nullptr;
  SceneObject *place_ = nullptr, *shown_ = nullptr;
};

TEST_F(Seat, ItsStepsComeAtOneSecondIntervalsWithAndWithoutAChair) {
  struct Case {
    bool chair;
    float slide, seating;  // seconds after the arrival; -1: never
  };
  for (const Case c : {Case{false, -1, 1}, Case{true, 1, 2}}) {
    SCOPED_TRACE(c.chair ? "with a chair" : "without a chair");
    SceneObject& son = at("/Family/Son");
    // The first case leaves him on the mark. Without this reset he would count as seated at once
    // in the second.
    son.set_position({0, 0, 0});
    SceneObject* chair = c.chair ? &chair_with_slide() : nullptr;
    seat_->Chair = chair ? chair->id() : ObjectRef{};
    seat_->SitterName = "Son";
    shown_->set_active(false);
    enter(son);
    EXPECT_EQ(seat_->temp, ObjectRef{son.id()});
    if (chair) {
      EXPECT_NEAR(seconds_until([&] { return slid(*chair); }), c.slide, 0.02f);
    }
    // The second wait begins when the slide does, so with a chair the total is 1 + 1 = 2 s.
    const float so_far = chair ? c.slide : 0;
    EXPECT_NEAR(so_far + seconds_until([&] { return seated(son); }), c.seating, 0.03f);
    EXPECT_TRUE(shown_->active_self());
    EXPECT_NEAR(son.rotation().to_euler().y, place_->rotation().to_euler().y, 0.01f);
    EXPECT_FALSE(gm().outcome_started()) << "not a finish";
    seconds(1.05f);  // the sit-down animation's moment: the seat stays for its next arrival
    EXPECT_NE(world().get(ObjectRef{seat_->object().id()}), nullptr);
  }
}

TEST_F(Seat, OnlyTheCharacterOfItsNameIsSeatedWhateverTheTag) {
  seat_->SitterName = "Daughter";
  SceneObject& son = at("/Family/Son");
  // Both children get the same tag, so only the name can explain why one is seated and the other
  // is not.
  son.set_tag("OtherPlayers");
  enter(son);
  seconds(2);
  EXPECT_FALSE(seated(son));
  SceneObject& daughter = at("/Family/Daughter");
  daughter.set_tag("OtherPlayers");
  enter(daughter);
  seconds(1.05f);
  EXPECT_TRUE(seated(daughter));
}

TEST_F(Seat, APlayerSeatTakesTheControlsAwayCompletesTheLevelAndGoes) {
  SceneObject& mother = *gm().controlled();
  ASSERT_EQ(mother.name(), "Mother") << "level 12 is the mother's";
  seat_->SitterName = "Mother";
  seat_->PlayerSit = true;
  seat_->levelFinish = true;
  // Copied beforehand, because the seat's object is gone by the last check and seat_ must not be
  // used then.
  const ObjectId seat = seat_->object().id();
  enter(mother);
  EXPECT_EQ(seat_->Player, ObjectRef{mother.id()});
  EXPECT_FALSE(active(gm().Controls));
  EXPECT_NEAR(seconds_until([&] { return seated(mother); }), 1.0f, 0.02f);
  EXPECT_FALSE(gm().outcome_started());
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 1.0f, 0.02f);
  frames(1);
  EXPECT_EQ(world().get(ObjectRef{seat}), nullptr);
}

TEST_F(Seat, ASecondArrivalWhileTheSeatingRunsStartsNoSecondSeating) {
  seat_->SitterName = "Son";
  seat_->levelFinish = true;
  SceneObject& son = at("/Family/Son");
  enter(son);
  seconds(0.5f);
  enter(son);
  // The finish is due 2 s after the first arrival, and 0.5 s have passed. A seating restarted by
  // the second arrival would need 2 s from here.
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 1.5f, 0.02f);
}

TEST(ClipState, TheStateOfAClipIsItsNameInCamelCase) {
  struct Case {
    const char* clip;
    const char* state;
  };
  // Underscores go and the letter after one is raised, so "sit_down" gives "SitDown"; a digit is
  // kept as it is, and a name already in this form does not change.
  for (const Case c : {Case{"cleaning", "Cleaning"}, Case{"sit_down", "SitDown"}, Case{"carry_tray_2", "CarryTray2"},
                       Case{"Idle", "Idle"}, Case{"", ""}}) {
    ClipAsset clip;
    clip.name = c.clip;
    EXPECT_EQ(state_of_clip(clip), c.state) << c.clip;
  }
}

}  // namespace
}  // namespace fd::level_flow_test
