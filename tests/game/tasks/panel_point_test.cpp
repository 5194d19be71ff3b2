// The school's walk-up points: the timetable board, the book stand and its cash machine open their
// panels when the member walks up, and give the controls back whatever closes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "game/tasks/atm_cash_proccess.h"
#include "game/tasks/class_schedule_ok.h"
#include "game/tasks/panel_point.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class SchoolPoints : public LevelFlow {
 protected:
  void SetUp() override {
    LevelFlow::SetUp();
    open_level(15);
    gm().StartOk();
    at("/Car").set_tag("Player");
    panel = &world().create_object("Panel");
    panel->set_active(false);
    SceneObject& o = world().create_object("Point");
    o.add<Collider>().is_trigger = true;
    point = &o.add<PanelPoint>();
    point->Panel = panel->id();
    frames(1);
  }
  void walk_up(SceneObject& body) {
    world().dispatch_trigger(World::TriggerPhase::Enter, point->object().id(), body.id());
  }
  void walk_up() { walk_up(*gm().controlled()); }
  bool controls() const { return active(gm().Joystick); }
  bool popup() const { return active(gm().PopupCanvas); }
  SceneObject& place(const char* name) { return world().create_object(name); }

  SceneObject* panel = nullptr;
  PanelPoint* point = nullptr;
};

TEST_F(SchoolPoints, WalkingUpOpensThePanelAndAnyCloseGivesTheControlsBackEveryTime) {
  SceneObject& cash = place("Cash");
  point->CashText = cash.add<Label>().id();
  gm().TotalScore = 70;
  walk_up(at("/Car"));  // the car driven past opens nothing
  EXPECT_FALSE(panel->active_self());
  ASSERT_TRUE(controls());

  for (int visit = 0; visit < 2; ++visit) {
    walk_up();
    EXPECT_TRUE(panel->active_self());
    EXPECT_TRUE(popup());
    EXPECT_FALSE(controls());
    EXPECT_EQ(label_text(point->CashText), "Cash: 70");
    walk_up();  // a second report of the same arrival changes nothing
    panel->set_active(false);  // the panel's own button shut it
    frames(1);
    EXPECT_TRUE(controls()) << "visit " << visit;
    EXPECT_FALSE(popup());
  }
}

TEST_F(SchoolPoints, TheCloseButtonShutsThePanelWithoutFinishingThePoint) {
  SceneObject& offer = place("Offer");
  SceneObject& next = place("Next");
  next.set_active(false);
  point->Offers = {offer.id()};
  point->EnableObjects = {next.id()};
  walk_up();
  point->Close();
  frames(1);
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(controls());
  EXPECT_FALSE(next.active_self());
  walk_up();
  EXPECT_TRUE(panel->active_self());
}

// The stand as the level has it: the purchase window opened by the point, the cash machine's
// panel over it, and the next step armed only when both books are bought.
TEST_F(SchoolPoints, TheBookStandIsDoneWhenBothBooksAreBoughtAfterATopUp) {
  SceneObject& english = place("EnglishBook");
  SceneObject& science = place("ScienceNotes");
  SceneObject& not_enough = place("NotEnoughCash");
  SceneObject& finish = place("Finish");
  not_enough.set_active(false);
  finish.set_active(false);
  auto& atm = place("Window").add<ATMCashProccess>();
  atm.EnglishBookBuy = english.id();
  atm.ScienceNotesBuy = science.id();
  atm.NotWnoughCash = not_enough.id();
  atm.PurchaseWindow = panel->id();
  point->Offers = {english.id(), science.id()};
  point->EnableObjects = {finish.id()};
  point->DisableObjects = {point->object().id()};
  gm().TotalScore = 0;

  walk_up();
  atm.BuyEnglishBook(60);
  frames(1);
  EXPECT_TRUE(not_enough.active_self());
  EXPECT_TRUE(panel->active_self());
  EXPECT_FALSE(controls());  // the window stays open behind the cash machine's panel
  atm.WatchVideo();
  atm.BuyEnglishBook(60);
  frames(1);
  EXPECT_EQ(gm().TotalScore, 40);
  EXPECT_TRUE(controls());
  EXPECT_FALSE(finish.active_self());  // one book is still on the stand

  walk_up();
  ASSERT_TRUE(panel->active_self());
  atm.BuyScienceNotes(40);
  frames(1);
  EXPECT_EQ(gm().TotalScore, 0);
  EXPECT_TRUE(controls());
  EXPECT_TRUE(finish.active_self());
  EXPECT_FALSE(point->object().active_self());
}

TEST_F(SchoolPoints, TheTimetablesOkPuttingItsBoardAwayStillGivesTheControlsBack) {
  auto& ok = panel->add<ClassScheduleOk>();
  SceneObject& stand = place("BookStand");
  stand.set_active(false);
  ok.Enables = {stand.id()};
  ok.Disables = {panel->id(), point->object().id()};
  walk_up();
  ASSERT_FALSE(controls());
  ok.ClassOk();
  EXPECT_TRUE(controls());
  EXPECT_FALSE(popup());
  EXPECT_TRUE(stand.active_self());
}

TEST_F(SchoolPoints, APointWithoutAPanelIsReportedAndLeavesTheControlsAlone) {
  std::vector<std::string> seen;
  world().problems().set_sink([&](const std::string& p) { seen.push_back(p); });
  point->Panel = ObjectRef{};
  walk_up();
  EXPECT_TRUE(controls());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("Panel is not set"), std::string::npos);
}

}  // namespace
}  // namespace fd::level_flow_test
