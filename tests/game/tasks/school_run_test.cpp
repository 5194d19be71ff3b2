// The school run: the drop-off and pick-up points, the timetable's OK and the book stand's purchases.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include <limits>

#include "engine/nav/nav_agent.h"
#include "engine/store/store.h"
#include "game/core/stored_keys.h"
#include "game/npc/nav_mesh_test.h"
#include "game/tasks/atm_cash_proccess.h"
#include "game/tasks/class_schedule_ok.h"
#include "game/tasks/drop_school.h"
#include "game/tasks/pick_kids.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Covers the school trip on level 3: children and parents leaving or entering the car, the
// timetable's OK, and the book purchases. Drop-off and pick-up points are entered by dispatching
// the car to them; they brake it through its drag, work through timed steps and then remove
// themselves. Both children start with their agent and NavMeshTest disabled, so an enabled one
// means that a point has set the child walking. The purchase cases call the cash machine directly
// and compare the game manager's total with the score label and the stored value.
class SchoolRun : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(3);
    gm().StartOk();
    for (ObjectRef m : {gm().Son, gm().Daughter}) {
      obj(m)->add<NavAgent>().set_enabled(false);
      obj(m)->add<NavMeshTest>().set_enabled(false);
    }
    car().set_tag("Player");
  }
  SceneObject& car() const { return at("/Car"); }
  SceneObject& place(const char* name, Vec3 at_) {
    SceneObject& o = world().create_object(name);
    o.set_position(at_);
    return o;
  }
  template <class T>
  T& point(const char* name) {
    SceneObject& o = world().create_object(name);
    // Drop-off and pick-up points switch their own collider off on arrival, which is how the cases
    // see that an arrival was taken.
    o.add<Collider>().is_trigger = true;
    return o.add<T>();
  }
  void enter(Component& c, SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, c.object().id(), body.id());
  }
  bool walking(ObjectRef member) const { return must(must(obj(member)).get<NavMeshTest>()).enabled(); }
  float drag() const { return must(car().get<RigidBody>()).drag; }
};

TEST_F(SchoolRun, ADropOffStopsTheCarThenEachChildGetsOutAndWalksOneSecondLater) {
  auto& drop = point<DropSchool>("DropOff");
  SceneObject& next = place("NextMarker", {});
  next.set_active(false);
  SceneObject& door = place("SchoolDoor", {30, 0, 25});
  SceneObject& son_out = place("SonOut", {25, 0, 3});
  SceneObject& daughter_out = place("DaughterOut", {26, 0, 3});
  drop.nextParticle = next.id();
  drop.Destination = door.id();
  drop.SonPositionOut = son_out.id();
  drop.DaghterPositionOut = daughter_out.id();
  drop.SonOut = drop.DaughterOut = true;
  obj(gm().Son)->set_active(false);  // riding in the car
  frames(1);
  // The point destroys itself when it is done, so the final check can only go through its id.
  const ObjectId id = drop.object().id();

  enter(drop, car());
  enter(drop, car());  // a second report of the same arrival runs nothing twice
  EXPECT_FALSE(must(drop.get_component<Collider>()).enabled());
  EXPECT_FLOAT_EQ(drag(), 5);
  EXPECT_EQ(drop.temp, ObjectRef(car().id()));
  // The children take turns. The son is put out at 1 s and walks at 2 s; the daughter is put out
  // by 2 s and walks at 3 s.
  EXPECT_NEAR(seconds_until([&] { return active(gm().Son); }), 1, 0.02f);
  // The drag of 5 holds the car only while it stops; it drops to 0.05 once the first child is out,
  // so the car can roll again.
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_NEAR(distance(obj(gm().Son)->position(), son_out.position()), 0, 1e-4f);
  // The destination is set while the walker is still disabled, so the child already has the door
  // as its target when it starts walking.
  EXPECT_EQ(must(must(obj(gm().Son)).get<NavMeshTest>()).Destination, ObjectRef(door.id()));
  EXPECT_FALSE(walking(gm().Son));
  EXPECT_NEAR(seconds_until([&] { return walking(gm().Son); }), 1, 0.02f);
  EXPECT_TRUE(must(must(obj(gm().Son)).get<NavAgent>()).enabled());
  EXPECT_NEAR(distance(obj(gm().Daughter)->position(), daughter_out.position()), 0, 1e-4f);
  EXPECT_NEAR(seconds_until([&] { return walking(gm().Daughter); }), 1, 0.02f);  // 3 s in all
  EXPECT_TRUE(next.active_self());
  frames(1);
  EXPECT_EQ(world().get(id), nullptr);
}

TEST_F(SchoolRun, AParentWhoGetsOutIsPlacedAtOnceAfterTheStopAndLeftStanding) {
  auto& drop = point<DropSchool>("DropOff");
  SceneObject& mum_out = place("MotherOut", {20, 0, 3});
  SceneObject& door = place("Door", {30, 0, 25});
  drop.MotherPositionOut = mum_out.id();
  drop.Destination = door.id();
  drop.MotherOut = true;
  // SetUp gives walkers to the children only, so the mother needs her own before the point can set
  // her destination.
  obj(gm().Mother)->add<NavMeshTest>().set_enabled(false);
  obj(gm().Mother)->set_active(false);
  frames(1);
  const ObjectId id = drop.object().id();
  enter(drop, car());
  EXPECT_NEAR(seconds_until([&] { return active(gm().Mother); }), 1, 0.02f);
  EXPECT_NEAR(distance(obj(gm().Mother)->position(), mum_out.position()), 0, 1e-4f);
  EXPECT_EQ(must(must(obj(gm().Mother)).get<NavMeshTest>()).Destination, ObjectRef(door.id()));
  EXPECT_FALSE(must(must(obj(gm().Mother)).get<NavMeshTest>()).enabled());
  // Destruction may be complete or only marked at this moment, and either will do; what matters is
  // that the point does not wait another second as it does for a child.
  EXPECT_FALSE(world().get(id) && !world().get(id)->destroy_pending());  // no further wait
}

TEST_F(SchoolRun, OnlyTheCarUsesADropOffOrAPickUp) {
  auto& drop = point<DropSchool>("DropOff");
  auto& pick = point<PickKids>("PickUp");
  frames(1);
  // Neither the member on foot nor a plain object may use these points. Colliders still enabled
  // and a drag still at 1 show that no arrival was taken.
  for (SceneObject* body : {gm().controlled(), &place("Walker", {})}) {
    enter(drop, *body);
    enter(pick, *body);
  }
  EXPECT_TRUE(must(drop.get_component<Collider>()).enabled());
  EXPECT_TRUE(must(pick.get_component<Collider>()).enabled());
  EXPECT_FLOAT_EQ(drag(), 1);
}

TEST_F(SchoolRun, APickUpStopsTheCarFadesAndTakesTheChildrenInUnderTheDark) {
  auto& pick = point<PickKids>("PickUp");
  SceneObject& next = place("Finish", {});
  next.set_active(false);
  pick.Next = next.id();
  // The son is set walking first, so that the pick-up has something to stop.
  must(must(obj(gm().Son)).get<NavMeshTest>()).set_enabled(true);
  // Brings up the dashboard, so that hiding it on arrival and restoring it afterwards can both be
  // seen.
  gm().CarControls();
  frames(1);
  const ObjectId id = pick.object().id();
  enter(pick, car());
  EXPECT_FALSE(must(pick.get_component<Collider>()).enabled());
  EXPECT_FLOAT_EQ(drag(), 5);
  EXPECT_FALSE(must(world().get(gm().DashboardCanvas)).enabled());
  // The fade begins 2 s after arrival and the children vanish 1 s later, 3 s in all. The son must
  // still be visible when the fade begins, or he would disappear in full view.
  EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), 2, 0.02f);
  EXPECT_TRUE(active(gm().Son));
  EXPECT_NEAR(seconds_until([&] { return !active(gm().Son); }), 1, 0.02f);
  EXPECT_FALSE(active(gm().Daughter));
  EXPECT_FALSE(walking(gm().Son));
  EXPECT_FLOAT_EQ(drag(), 0.05f);
  EXPECT_TRUE(must(world().get(gm().DashboardCanvas)).enabled());
  EXPECT_TRUE(next.active_self());
  frames(1);
  EXPECT_EQ(world().get(id), nullptr);
}

TEST_F(SchoolRun, TheTimetablesOkSwitchesItsListsOnThenOff) {
  auto& timetable = world().create_object("Timetable").add<ClassScheduleOk>();
  SceneObject& board = place("RevisionBoard", {});
  SceneObject& panel = place("TimetablePanel", {});
  board.set_active(false);
  // The panel is in both lists, so its final state shows which list is handled last.
  timetable.Enables = {ObjectRef{}, board.id(), panel.id()};
  timetable.Disables = {panel.id()};
  timetable.ClassOk();
  EXPECT_TRUE(board.active_self());
  EXPECT_FALSE(panel.active_self());  // on first, then off: the panel ends hidden
}

// Sets up the moment when the purchase window is already open: both books, the window and the
// popup canvas are showing, and the not-enough-cash panel is hidden. The cash machine's methods
// are then called as its buttons would. The pointers have no value until SetUp has run, and they
// refer to objects that belong to the world.
class BookStand : public SchoolRun {
 protected:
  void SetUp() override {
    SchoolRun::SetUp();
    for (SceneObject** o : {&not_enough, &english, &science, &window}) *o = &place("Panel", {});
    not_enough->set_active(false);
    atm = &world().create_object("CashMachine").add<ATMCashProccess>();
    atm->NotWnoughCash = not_enough->id();
    atm->EnglishBookBuy = english->id();
    atm->ScienceNotesBuy = science->id();
    atm->PurchaseWindow = window->id();
    // Shown by hand because no walk-up point opens it here; a purchase is expected to hide it
    // again.
    must(world().get(gm().PopupCanvas)).object().set_active(true);
    frames(1);
  }
  void set_cash(int32_t cash) { gm().TotalScore = cash; }
  int32_t cash() const { return gm().TotalScore; }
  bool popup() const { return active(gm().PopupCanvas); }
  SceneObject *not_enough, *english, *science, *window;
  ATMCashProccess* atm;
};

TEST_F(BookStand, APurchaseOfExactlyTheTotalSucceedsAndStoresTheRest) {
  // Price and total are equal, the edge of what can be afforded: 60 - 60 leaves 0, which is
  // allowed.
  set_cash(60);
  atm->BuyEnglishBook(60);
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(label_text(gm().ScoreText), "0");
  EXPECT_EQ(store().get(keys::TotalScore), 0);
  EXPECT_FALSE(english->active_self());
  EXPECT_TRUE(science->active_self());
  EXPECT_FALSE(window->active_self());
  EXPECT_FALSE(popup());
  EXPECT_FALSE(not_enough->active_self());
}

TEST_F(BookStand, APriceAboveTheTotalOnlyShowsTheNotEnoughCashPanel) {
  set_cash(59);
  // set_cash changes only the game manager's total, so the store is given the same 59; the later
  // check then shows that a refused purchase wrote nothing.
  ASSERT_TRUE(store().set(keys::TotalScore, 59));
  atm->BuyScienceNotes(60);
  EXPECT_TRUE(not_enough->active_self());
  EXPECT_EQ(cash(), 59);
  EXPECT_EQ(store().get(keys::TotalScore), 59);
  EXPECT_TRUE(science->active_self());
  EXPECT_TRUE(window->active_self());
  EXPECT_TRUE(popup());
  atm->NoVideo();
  EXPECT_FALSE(not_enough->active_self());
  EXPECT_EQ(cash(), 59);
}

TEST_F(BookStand, ATopUpGrantsAHundredAtOnceAndTheSamePurchaseThenSucceeds) {
  set_cash(30);
  // 30 is short of 130, so this is refused and opens the not-enough-cash panel that the top-up has
  // to close.
  atm->BuyEnglishBook(130);
  atm->WatchVideo();
  EXPECT_FALSE(not_enough->active_self());
  // 30 + 100 = 130, exactly the price, so the same purchase now goes through and leaves 0.
  EXPECT_EQ(cash(), 130);
  EXPECT_EQ(label_text(gm().ScoreText), "130");
  EXPECT_EQ(store().get(keys::TotalScore), 130);
  atm->BuyEnglishBook(130);
  EXPECT_EQ(cash(), 0);
  EXPECT_FALSE(english->active_self());
}

TEST_F(BookStand, TwoPurchasesEachChargeTheirOwnPriceAndCloseTheWindow) {
  set_cash(200);
  atm->BuyEnglishBook(80);
  // The first purchase closed the window and the popup. Both are opened again so that the second
  // purchase has to close them itself.
  window->set_active(true);
  must(world().get(gm().PopupCanvas)).object().set_active(true);
  atm->BuyScienceNotes(50);
  // 200 - 80 = 120, then 120 - 50 = 70.
  EXPECT_EQ(cash(), 70);
  EXPECT_EQ(store().get(keys::TotalScore), 70);
  EXPECT_FALSE(english->active_self());
  EXPECT_FALSE(science->active_self());
  EXPECT_FALSE(window->active_self());
  EXPECT_FALSE(popup());
}

TEST_F(BookStand, ANegativePriceIsReportedAndBuysNothing) {
  set_cash(10);
  std::vector<std::string> seen;
  world().problems().set_sink([&](const std::string& p) { seen.push_back(p); });
  // Taking away -50 would raise the total from 10 to 60, so the price must be refused before any
  // subtraction.
  atm->BuyEnglishBook(-50);
  EXPECT_EQ(cash(), 10);
  EXPECT_TRUE(english->active_self());
  // Reported exactly once, and the book stays on the stand.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("below zero"), std::string::npos);
}

TEST_F(BookStand, TopUpsStopAtTheLargestBalanceInsteadOfWrapping) {
  // Only 40 below the largest int32_t, so a full top-up of 100 would go 60 past it; the total must
  // stop at the maximum.
  set_cash(std::numeric_limits<int32_t>::max() - 40);
  atm->WatchVideo();
  EXPECT_EQ(cash(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace fd::level_flow_test
