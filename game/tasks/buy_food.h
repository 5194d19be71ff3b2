#pragma once
// The food counter's menu, on its panel in the pop-up canvas: each dish button calls BuyTheFood
// with its price. A dish the family's cash (the level controller's TotalScore) cannot pay for is
// not sold and nothing changes; otherwise the dish is served (shown, on its tray for the burgers),
// the price is charged, the menu closes and the controlled member takes the tray up ("Tray").
//
// The counter sells the single menu (Level4) or the double menu (Level9). A counter with neither
// serves nothing but still charges the price, as its buttons ask.
//
// Beyond the bare rule: CashText, when set, shows the family's cash while the menu is open, so the
// player can see what the dishes' prices are weighed against; a purchase switches EnableObjects and
// DisableObjects (the next step of the level, the counter's own point), and CloseMenu (the menu's
// close button) shuts the menu without buying, so a player short of cash is never shut in.
#include <vector>

#include <cstdint>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;
class Label;

class BuyFood : public Component {
 public:
  ObjectRef ChezBurger, ZingerBurger, Pizza;                    // the single menu's dishes
  ObjectRef DoubleChezBurger, DoubleZingerBurger, DoublePizza;  // the double menu's dishes
  ObjectRef Tray;  // the burgers are served on it
  Ref<GameManager> GM;  // looked up on the first frame
  bool Level4 = false;  // sells the single menu
  bool Level9 = false;  // sells the double menu (only when Level4 is clear)
  Ref<Label> CashText;  // optional: the cash, while the menu is open
  std::vector<ObjectRef> EnableObjects;   // made active by a purchase
  std::vector<ObjectRef> DisableObjects;  // made inactive by a purchase

  void BuyTheFood(int Price);
  void CloseMenu();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<BuyFood>& t);

 private:
  GameManager* gm();
  void serve(int32_t price) const;
};

}  // namespace fd
