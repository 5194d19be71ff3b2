// The carry point, the food counter, the cash machine, the talk point, hand washing and seats.
#include <gtest/gtest.h>

#include <map>

#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "game/core/stored_keys.h"
#include "game/player/in_app_purchase.h"
#include "game/world/chair_back.h"
#include "game/tasks/buy_food.h"
#include "game/tasks/cash_machine.h"
#include "game/tasks/pick_me.h"
#include "game/tasks/pick_tray.h"
#include "game/tasks/sit_here.h"
#include "game/tasks/wash_hands.h"
#include "tests/game/tasks/kitchen_world.h"

namespace fd::level_flow_test {
namespace {

// ---- carrying ----

TEST_F(Household, ACarryPosesTheCarrierAndAfterItsTimeSwitchesTheNextStepAndGoes) {
  open(2);
  PickTray& p = point<PickTray>();
  p.DelayTime = 1;
  SceneObject& next = thing("Next", false);
  SceneObject& held = thing("Held", false);
  SceneObject& counter = thing("OnCounter", true);
  p.Next = next.id();
  p.EnableObjects = {held.id()};
  p.DisableObjects = {counter.id()};
  // Kept by value, since the point is gone by the last check and p must not be read then.
  const ObjectId id = p.object().id();
  enter(p, player());
  EXPECT_TRUE(param(player(), "tray"));
  EXPECT_FALSE(param(player(), "OneHand"));
  EXPECT_FALSE(active(gm().Joystick));
  enter(p, player());  // out and in again: still one carry
  // The repeated entry came with no time passed, so the wait is still the plain DelayTime of 1
  // second.
  EXPECT_NEAR(seconds_until([&] { return next.active_self(); }), 1.0f, 0.02f);
  EXPECT_TRUE(held.active_self());
  EXPECT_FALSE(counter.active_self());
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_TRUE(param(player(), "tray"));  // no DropTray: he walks on with it
  EXPECT_FALSE(gm().outcome_started());
  frames(1);
  EXPECT_EQ(world().get(ObjectRef(id)), nullptr);
}

TEST_F(Household, AnAuthoredCarrierIsPosedWithOneHandAndAFinishingDropEndsThePoseAndWins) {
  open(5);
  PickTray& p = point<PickTray>();
  SceneObject& mother = at("/Family/Mother");
  mother.set_active(true);
  // The body that enters is still the player; Character redirects the pose to the mother, so the
  // player's own flag must stay off.
  p.Character = mother.id();
  p.OneHandTray = true;
  p.DropTray = true;
  p.Finish = true;
  p.DelayTime = 0.5f;
  enter(p, player());
  EXPECT_TRUE(param(mother, "OneHand"));
  EXPECT_FALSE(param(player(), "OneHand"));
  // OneHandTray raises OneHand alone, so the two-handed flag is raised by hand here. The drop then
  // has both to clear, whichever pose was used.
  anim_of(mother).set_bool("tray", true);
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 0.5f, 0.02f);
  EXPECT_FALSE(param(mother, "OneHand"));
  EXPECT_FALSE(param(mother, "tray"));
}

// ---- the food counter ----

struct MenuCase {
  // The two flags pick the menu and the price picks the dish on it, so the same price can mean
  // different dishes.
  bool level4, level9;
  int price;
  const char* dish;  // the dish shown, or "" for none
  bool tray;
};

// Builds a counter with its dishes all hidden, so that a dish found active was put there by the
// purchase. Plain TEST_F tests share this fixture and must not call GetParam(), which has a value
// only inside a TEST_P run.
class FoodMenu : public Household, public ::testing::WithParamInterface<MenuCase> {
 protected:
  BuyFood& counter() {
    SceneObject& stand = thing("Counter", true);
    // The menu is a child of the stand because a purchase has to switch off both, and the tests
    // check them separately.
    SceneObject& menu = world().create_object("Menu", stand.id());
    BuyFood& b = menu.add<BuyFood>();
    for (const char* name : {"ChezBurger", "ZingerBurger", "Pizza", "DoubleChezBurger", "DoubleZingerBurger",
                             "DoublePizza", "Tray"}) {
      // The map key is also the object's name, which lets a test compare it with the dish expected
      // by its case.
      dishes_[name] = &thing(name, false);
    }
    b.ChezBurger = dishes_["ChezBurger"]->id();
    b.ZingerBurger = dishes_["ZingerBurger"]->id();
    b.Pizza = dishes_["Pizza"]->id();
    b.DoubleChezBurger = dishes_["DoubleChezBurger"]->id();
    b.DoubleZingerBurger = dishes_["DoubleZingerBurger"]->id();
    b.DoublePizza = dishes_["DoublePizza"]->id();
    b.Tray = dishes_["Tray"]->id();
    b.CashText = world().create_object("Cash", menu.id()).add<Label>().id();
    // Opened by hand, as the player would find it, so that a purchase closing it can be seen.
    must(world().get(gm().PopupCanvas)).object().set_active(true);
    // The menu starts in this frame and fills its cash label, so a test sets TotalScore before
    // calling counter().
    frames(1);
    return b;
  }
  std::map<std::string, SceneObject*> dishes_;
};

TEST_P(FoodMenu, EachMenuServesTheDishOfThePriceAndChargesIt) {
  const MenuCase c = GetParam();
  open(4);
  gm().TotalScore = 250;
  BuyFood& b = counter();
  b.Level4 = c.level4;
  b.Level9 = c.level9;
  EXPECT_EQ(label_text(b.CashText), "Cash: 250");
  b.BuyTheFood(c.price);
  for (auto& [name, o] : dishes_) {
    // The tray is in the same map as the dishes but has its own flag. An empty dish name matches
    // no key, so such a case expects every dish to stay hidden.
    const bool want = name == c.dish || (name == "Tray" && c.tray);
    EXPECT_EQ(o->active_self(), want) << name;
  }
  // The total in play, the stored total and the score label must all agree: a pizza for 120 leaves
  // 250 - 120 = 130 in each of the three.
  EXPECT_EQ(gm().TotalScore, 250 - c.price);
  EXPECT_EQ(store().get(keys::TotalScore), 250 - c.price);
  EXPECT_EQ(label_text(gm().ScoreText), std::to_string(250 - c.price));
  EXPECT_FALSE(b.object().active_self());
  EXPECT_FALSE(at("/Counter").active_self());
  EXPECT_FALSE(active(gm().PopupCanvas));
  EXPECT_TRUE(param(player(), "Tray"));
  // Parameter names differ by case: the counter raises "Tray", while "tray" is the two-handed pose
  // of the carry point and must stay untouched.
  EXPECT_FALSE(param(player(), "tray"));
}

// At 100 the Level4 menu gives a ZingerBurger and the Level9 menu a DoubleChezBurger. With both
// flags set Level4 wins, so 200 serves a Pizza and not a DoubleZingerBurger. Pizzas come without
// the tray. With neither flag no dish appears, but the price is still taken.
INSTANTIATE_TEST_SUITE_P(
    Prices, FoodMenu,
    ::testing::Values(MenuCase{true, false, 100, "ZingerBurger", true}, MenuCase{true, false, 50, "ChezBurger", true},
                      MenuCase{true, false, 120, "Pizza", false}, MenuCase{true, true, 200, "Pizza", false},
                      MenuCase{false, true, 200, "DoubleZingerBurger", true},
                      MenuCase{false, true, 100, "DoubleChezBurger", true},
                      MenuCase{false, true, 150, "DoublePizza", false}, MenuCase{false, false, 100, "", false}));

TEST_F(FoodMenu, ADishThatCostsMoreThanTheCashChangesNothingAndOneOfExactlyTheCashLeavesZero) {
  open(4);
  gm().TotalScore = 99;
  // The store gets the same 99 as the game, so that a refused purchase that wrote to it would
  // show.
  ASSERT_TRUE(store().set(keys::TotalScore, 99));
  BuyFood& b = counter();
  b.Level4 = true;
  b.BuyTheFood(100);
  EXPECT_EQ(gm().TotalScore, 99);
  EXPECT_EQ(store().get(keys::TotalScore), 99);
  EXPECT_FALSE(dishes_["ZingerBurger"]->active_self());
  EXPECT_TRUE(b.object().active_self());
  EXPECT_TRUE(active(gm().PopupCanvas));
  EXPECT_FALSE(param(player(), "Tray"));
  // Only the total in play changes; the store still holds 99. The zero found there afterwards must
  // have been written by the purchase.
  gm().TotalScore = 50;
  // Price and cash are equal, the edge of the check: 50 - 50 leaves 0 and the dish is served,
  // whereas 100 against 99 was refused.
  b.BuyTheFood(50);
  EXPECT_EQ(gm().TotalScore, 0);
  EXPECT_EQ(store().get(keys::TotalScore), 0);
  EXPECT_TRUE(dishes_["ChezBurger"]->active_self());
}

TEST_F(FoodMenu, ANegativePriceIsReportedAndPaysNothing) {
  open(4);
  std::vector<std::string> problems;
  world().problems().set_sink([&](const std::string& p) { problems.push_back(p); });
  BuyFood& b = counter();
  b.Level4 = true;
  // Taking -100 away from 0 would raise the total to 100, so the price has to be turned down
  // before any sum is done.
  b.BuyTheFood(-100);
  EXPECT_EQ(gm().TotalScore, 0);
  EXPECT_EQ(problems.size(), 1u);
}

// ---- the cash machine ----

TEST_F(Household, TheCashMachineOffersItsTopUpOnWalkingUpAndWithdrawingAddsAHundred) {
  open(4);
  gm().TotalScore = 30;
  CashMachine& m = point<CashMachine>();
  SceneObject& panel = thing("CashPanel", false);
  SceneObject& counter = thing("CounterPoint", false);
  m.Panel = panel.id();
  m.EnableObjects = {counter.id()};
  m.CashText = world().create_object("Cash", panel.id()).add<Label>().id();
  enter(m, player());
  EXPECT_TRUE(panel.active_self());
  EXPECT_TRUE(active(gm().PopupCanvas));
  EXPECT_FALSE(active(gm().Joystick));
  EXPECT_EQ(label_text(m.CashText), "Cash: 30");
  // Closing without a withdrawal gives the joystick back but pays nothing and leaves the
  // EnableObjects list off.
  m.Cancel();
  EXPECT_FALSE(panel.active_self());
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_EQ(gm().TotalScore, 30);
  EXPECT_FALSE(counter.active_self());
  // A cancelled visit does not use the machine up: walking in again must reopen the panel, or
  // Withdraw below would have nothing to act on.
  enter(m, player());
  m.Withdraw();
  m.Withdraw();  // the panel is closed: the second press gives nothing
  // 30 + 100 = 130; a second payment would have made it 230.
  EXPECT_EQ(gm().TotalScore, 130);
  EXPECT_EQ(store().get(keys::TotalScore), 130);
  EXPECT_EQ(label_text(gm().ScoreText), "130");
  EXPECT_FALSE(panel.active_self());
  EXPECT_FALSE(active(gm().PopupCanvas));
  EXPECT_TRUE(active(gm().Joystick));
  EXPECT_TRUE(counter.active_self());
}

// ---- the talk point ----

TEST_F(Household, ATalkPointShowsTheLevelsNextLineOnceAndGoes) {
  open(2);
  // Must follow open(), because the talk is filed under the level now running. Two lines leave one
  // unread, so the box is still open after the first.
  give_talk(2);
  PickMe& p = point<PickMe>();
  p.Ref = reference_->id();
  const ObjectId id = p.object().id();
  SceneObject& stranger = thing("Stranger", true);
  enter(p, stranger);
  EXPECT_FALSE(talk_open());
  enter(p, player());
  EXPECT_TRUE(talk_open());
  EXPECT_EQ(label_text(chat().Dialogtext), "line 0");
  EXPECT_EQ(chat().DialogNumber, 1);
  // No frame has passed, so the point has not yet been seen to go. The count staying at 1 shows
  // that the second arrival did not ask for another line.
  enter(p, player());
  EXPECT_EQ(chat().DialogNumber, 1);
  frames(1);
  EXPECT_EQ(world().get(ObjectRef(id)), nullptr);
}

// ---- hand washing ----

TEST_F(Household, HandWashingShowsTheChosenCharactersModelInCloseUpForFourSeconds) {
  // Set before the level opens, so player() below already returns the mother, who is entry 1.
  InAppPurchase::ID = 1;
  open(2);
  WashHands& w = point<WashHands>();
  SceneObject& marker = world().create_object("Marker", w.object().id());
  SceneObject& father_model = thing("FatherWash", false);
  SceneObject& mother_model = thing("MotherWash", false);
  SceneObject& camera = thing("CutCamera", false);
  SceneObject& next = thing("Next", false);
  // Same order as the index: father at 0, mother at 1.
  w.HandwashPlayer = {father_model.id(), mother_model.id()};
  w.CutCamera = camera.id();
  w.Next = next.id();
  const ObjectId id = w.object().id();
  const ObjectId marker_id = marker.id();
  SceneObject& mother = player();  // the member of entry 1
  // The mother is made active and tagged by hand because the point answers to the "Player" tag.
  mother.set_active(true);
  mother.set_tag("Player");
  enter(w, mother);
  EXPECT_FALSE(must(w.get_component<Collider>()).enabled());
  frames(2);
  EXPECT_EQ(world().get(ObjectRef(marker_id)), nullptr);
  EXPECT_TRUE(active(gm().f_Image));
  // The wider tolerance takes up the two frames already run out of the fade's 1 second.
  EXPECT_NEAR(seconds_until([&] { return camera.active_self(); }), 1.0f, 0.05f);
  EXPECT_FALSE(mother.active_self());
  EXPECT_TRUE(mother_model.active_self());
  EXPECT_FALSE(father_model.active_self());
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(active(gm().Controls));
  // The close-up takes the member, the main camera and the controls away together, and all of them
  // must return at the moment the next step is switched on.
  EXPECT_NEAR(seconds_until([&] { return next.active_self(); }), 4.0f, 0.02f);
  EXPECT_TRUE(mother.active_self());
  EXPECT_FALSE(mother_model.active_self());
  EXPECT_FALSE(camera.active_self());
  EXPECT_TRUE(active(gm().MainCamera));
  EXPECT_TRUE(active(gm().Controls));
  EXPECT_TRUE(active(gm().Joystick));
  frames(1);
  EXPECT_EQ(world().get(ObjectRef(id)), nullptr);
}

// ---- seats ----

TEST_F(Household, APlayersSeatTakesTheControlsSeatsAtOneSecondSitsAtTwoAndWins) {
  open(2);
  SitHere& s = point<SitHere>();
  SceneObject& place = thing("Seat", true);
  place.set_position({-17, 0, 23});
  s.SittingPosition = place.id();
  s.SitterName = "Father";
  s.PlayerSit = true;
  s.levelFinish = true;
  s.anim.name = "SitDown";
  // Raised beforehand so that the arrival can be seen to end the walk; otherwise he would slide
  // into the seat still walking.
  anim_of(player()).set_bool("walk", true);
  SceneObject& son = at("/Family/Son");
  // The seat goes by SitterName, here "Father", so the son must leave the controls alone and the
  // seat unused.
  enter(s, son);  // another character is not seated here
  frames(2);
  EXPECT_TRUE(active(gm().Controls));
  const ObjectId id = s.object().id();
  enter(s, player());
  EXPECT_FALSE(param(player(), "walk"));
  EXPECT_FALSE(active(gm().Controls));
  // The seat is at x = -17, so passing -16.9 marks the moment he is put there.
  EXPECT_NEAR(seconds_until([&] { return player().position().x < -16.9f; }), 1.0f, 0.02f);
  EXPECT_NE(anim_of(player()).state, "SitDown");
  // A further second after the move, 2 in all: sitting down and the win come together.
  EXPECT_NEAR(seconds_until([&] { return gm().outcome_started(); }), 1.0f, 0.02f);
  // The state is read a frame later, once the animation system has taken up the clip.
  frames(1);
  EXPECT_EQ(anim_of(player()).state, "SitDown");
  EXPECT_EQ(world().get(ObjectRef(id)), nullptr);
}

TEST_F(Household, AChildsSeatSeatsItWhateverItsTagAndStaysForTheNextArrival) {
  open(2);
  SitHere& s = point<SitHere>();
  SceneObject& place = thing("Seat", true);
  place.set_position({-2, 0, 1});
  SceneObject& napkin = thing("Napkin", false);
  s.SittingPosition = place.id();
  s.SitterName = "Daughter";
  s.anim.name = "SitDown";
  s.Enables = {napkin.id()};
  SceneObject& daughter = at("/Family/Daughter");
  daughter.set_tag("OtherPlayers");
  enter(s, daughter);
  // Just past both steps, the move at 1 second and the clip at 2.
  seconds(2.05f);
  EXPECT_EQ(anim_of(daughter).state, "SitDown");
  EXPECT_NEAR(daughter.position().x, -2, 1e-4);
  EXPECT_TRUE(napkin.active_self());
  // PlayerSit and levelFinish were left unset, so seating a child neither takes the controls nor
  // ends the level.
  EXPECT_TRUE(active(gm().Controls));
  EXPECT_FALSE(gm().outcome_started());
  // Moved off the seat so that being back at x = -2 can come only from a second seating. 1.05
  // seconds are enough, as the move comes at 1.
  daughter.set_position({5, 0, 5});
  enter(s, daughter);
  seconds(1.05f);
  EXPECT_NEAR(daughter.position().x, -2, 1e-4);
}

TEST_F(Household, WithAChairTheChairSlidesAtOneSecondAndTheSitterIsSeatedAtTwo) {
  open(12);
  SitHere& s = point<SitHere>();
  SceneObject& place = thing("Seat", true);
  place.set_position({-17, 0, 23});
  SceneObject& chair = thing("Chair", true);
  // Added switched off, because the seat starts the slide by enabling it.
  chair.add<ChairBack>().set_enabled(false);
  s.SittingPosition = place.id();
  s.Chair = chair.id();
  s.SitterName = "Son";
  SceneObject& son = at("/Family/Son");
  enter(s, son);
  EXPECT_NEAR(seconds_until([&] { return must(chair.get<ChairBack>()).enabled(); }), 1.0f, 0.02f);
  // One second after the chair, so 2 after the arrival. Without a chair the sitter is already
  // moved at 1.
  EXPECT_NEAR(seconds_until([&] { return son.position().x < -16.9f; }), 1.0f, 0.02f);
}

}  // namespace
}  // namespace fd::level_flow_test
