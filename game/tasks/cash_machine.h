#pragma once
// A cash machine: a trigger volume in front of it. When the controlled member (tagged "Player")
// walks up, the machine's panel opens in the pop-up canvas ("not enough cash": withdraw, or
// cancel) and the walking controls go. Withdraw tops the family's cash up by Amount, closes the
// panel, gives the controls back and switches on EnableObjects (the next step of the level, such
// as the food counter) and DisableObjects off; Cancel only closes the panel. Walking up again opens the panel again.
//
// The panel's buttons call Withdraw and Cancel. Any other panel that offers the top-up (the school's
// book stand) tops up through the same family cash (family_cash.h).
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;
class Label;

class CashMachine : public Component {
 public:
  ObjectRef Panel;                       // the machine's panel, in the pop-up canvas
  Ref<Label> CashText;                   // optional: shows the cash while the panel is open
  int32_t Amount = 100;                  // cash one withdrawal gives
  std::vector<ObjectRef> EnableObjects;  // made active by each withdrawal
  std::vector<ObjectRef> DisableObjects; // made inactive by each withdrawal (the machine's marker)
  Ref<GameManager> GM;                   // looked up on the first frame

  void Withdraw();
  void Cancel();

  void start() override;
  void update() override;
  void on_trigger_enter(SceneObject& other) override;

  static void describe(TypeBuilder<CashMachine>& t);

 private:
  GameManager* gm();
  void close();
};

}  // namespace fd
