#pragma once
// The selection screen's controller: one entry at a time shown as a copy of its display model at
// `point`, previous and next steps, the lock mark and buy button of an entry not owned, the select
// controls of an owned one, buying with the coins of the scene's MoneyManagement, and the back key.
//
// Its class-wide ID is the selected player index: it indexes the play scene's Player list (and
// every other per-character list), lives for the whole run, starts at 0 and is written only here.
// Every step moves it, owned entry or not; each opening of the screen moves it one entry back.
// Leaving with the back key puts it back on the last owned entry the screen showed (or on the
// owned member played before the screen opened), so a character that was never bought is never
// played; once Play has started loading the next scene, the steps, Buy and the back key no longer
// act, for the same reason.
//
// Ownership of entry i is the stored key "Car<i>" holding 3; entry 0 is granted on the first opening.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/scene/world.h"

namespace fd {

class Label;
class MoneyManagement;

class InAppPurchase : public Component {
 public:
  static int32_t ID;

  std::vector<ObjectRef> vehicles;  // display model templates, in selected-player-index order
  ObjectRef point;                  // where, and facing which way, the model is shown
  std::vector<int32_t> Values;      // coin price of each entry
  ObjectRef nextButton, BackButton;
  ObjectRef Lock, Buy, selectButtons;
  Ref<Label> vehiclePriceText;
  ObjectRef notEnoughCoinsPanel;
  std::string levelName = "Day_Scene";  // opened on select
  // The name shown with each entry (same order as `vehicles`), and the label that shows it.
  std::vector<std::string> Names;
  Ref<Label> nameText;

  void NextCar();
  void PrevCar();
  void BuyCar();
  void SelectCar();
  void UpdateVehiclePrice();
  void UpdateGuiButtons();
  void NotEnoughCoinsPanelOff();
  // The not-enough-coins panel's reward button: a hundred coins at once.
  void WatchVideo();

  bool owned(int32_t index) const;

  void start() override;
  void update() override;

  static void describe(TypeBuilder<InAppPurchase>& t);

 private:
  int32_t count() const { return int32_t(vehicles.size()); }
  std::optional<int32_t> price(int32_t index) const;
  void show_entry();
  void show_step_buttons() const;
  void show_name();
  MoneyManagement* money() const;
  // Play's load is under way (a load that failed leaves the screen working).
  bool leaving() const { return leaving_.valid() && !leaving_.failed(); }

  Ref<MoneyManagement> money_;
  ObjectId shown_;          // the copy of the display model on screen
  int32_t last_owned_ = 0;  // the last owned entry shown, where the back key leaves the index
  LoadOperation leaving_;   // the load that Play started; a second press must not restart it
};

}  // namespace fd
