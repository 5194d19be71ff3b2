/*
 * Sells a dish by its price alone: BuyTheFood checks the price against the cash, serve picks the
 * dish, and then the cash is charged, the menu closed and the level's objects switched. The
 * controller is fetched through gm in each step, and update keeps the cash label current while the
 * menu runs.
 */
#include "game/tasks/buy_food.h"

#include <string>

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/tasks/family_cash.h"

namespace fd {

namespace {
// Prices of the menus' burgers; any other price buys the pizza.
constexpr int32_t kZinger = 100, kChez = 50;
// The price 100 stands for a different burger in each menu, so a price means nothing until serve
// has looked at the menu flags.
constexpr int32_t kDoubleZinger = 200, kDoubleChez = 100;
}  // namespace

void BuyFood::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

GameManager* BuyFood::gm() {
  // A button may be pressed in the frame that shows the menu, before its first frame.
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
  return get(GM);
}

void BuyFood::update() {
  if (Label* label = get(CashText)) {
    if (GameManager* g = gm()) label->text = "Cash: " + std::to_string(g->TotalScore);
  }
}

// With Level4 set, 100 shows ZingerBurger and the tray, and 70 matches neither burger, so it shows
// Pizza without the tray. With only Level9 set, 100 shows DoubleChezBurger and the tray.
void BuyFood::serve(int32_t price) const {
  ObjectRef dish;
  bool on_tray = true;
  if (Level4) {
    dish = price == kZinger ? ZingerBurger : price == kChez ? ChezBurger : Pizza;
    on_tray = price == kZinger || price == kChez;
  } else if (Level9) {
    dish = price == kDoubleZinger ? DoubleZingerBurger : price == kDoubleChez ? DoubleChezBurger : DoublePizza;
    on_tray = price == kDoubleZinger || price == kDoubleChez;
  } else {
    return;
  }
  set_active(dish, true);
  if (on_tray) set_active(Tray, true);
}

void BuyFood::BuyTheFood(int Price) {
  GameManager* g = gm();
  if (!g) {
    report_problem("no level controller in the scene, so nothing can be bought");
    return;
  }
  if (Price < 0) {
    report_problem("a dish button gives the price " + std::to_string(Price) + ", which would pay the family");
    return;
  }
  // Cash equal to the price is enough: 50 buys a dish at 50 and leaves 0. With 49 the method
  // returns before anything is served, and the menu stays open.
  if (g->TotalScore < Price) return;
  serve(Price);
  change_cash(*g, -Price);
  // The menu closes before the two lists are applied, so if a list names an object that closing
  // also switches, the list has the last word; DisableObjects in turn wins over EnableObjects.
  CloseMenu();
  set_active(EnableObjects, true);
  set_active(DisableObjects, false);
  if (SceneObject* member = g->controlled()) {
    if (auto* a = member->get<AnimationController>()) a->set_bool("Tray", true);
  }
}

// Shared by the close button and a purchase. The panel and its parent are switched off even when
// no controller is found; only the pop-up canvas needs one.
void BuyFood::CloseMenu() {
  if (GameManager* g = gm()) {
    if (Canvas* popup = g->get(g->PopupCanvas)) popup->object().set_active(false);
  }
  object().set_active(false);
  if (SceneObject* parent = object().parent()) parent->set_active(false);
}

void BuyFood::describe(TypeBuilder<BuyFood>& t) {
  t.field("ChezBurger", &BuyFood::ChezBurger)
      .field("ZingerBurger", &BuyFood::ZingerBurger)
      .field("Pizza", &BuyFood::Pizza)
      .field("DoubleChezBurger", &BuyFood::DoubleChezBurger)
      .field("DoubleZingerBurger", &BuyFood::DoubleZingerBurger)
      .field("DoublePizza", &BuyFood::DoublePizza)
      .field("Tray", &BuyFood::Tray)
      .field("GM", &BuyFood::GM)
      .field("Level4", &BuyFood::Level4)
      .field("Level9", &BuyFood::Level9)
      .field("CashText", &BuyFood::CashText)
      .field("EnableObjects", &BuyFood::EnableObjects)
      .field("DisableObjects", &BuyFood::DisableObjects);
  t.op("BuyTheFood", &BuyFood::BuyTheFood).op("CloseMenu", &BuyFood::CloseMenu);
}

}  // namespace fd
