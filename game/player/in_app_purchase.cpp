/*
 * Runs a shop screen that shows one entry at a time, sells it for coins and loads levelName with
 * it selected. The class-wide ID is the current index: stepping changes it, and show_entry then
 * redraws model, name, price and buttons, taking ownership from the store and the price from
 * Values. Coins are held by MoneyManagement, looked up at start; without it browsing still works
 * but buying is refused. last_owned_ follows the owned entries shown, and the back key copies it
 * into ID. While a load begun by SelectCar is under way, leaving() blocks stepping, buying and the
 * back key.
 */
#include "game/player/in_app_purchase.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"
#include "game/player/money_management.h"

namespace fd {

int32_t InAppPurchase::ID = 0;

namespace {

constexpr int32_t kRewardCoins = 100;
constexpr const char* kFree = "Free";
constexpr const char* kMenuScene = "MainMenu";

}  // namespace

// ---- opening ------------------------------------------------------------------------------------

void InAppPurchase::start() {
  set_active(BackButton, false);
  set_active(notEnoughCoinsPanel, false);
  if (MoneyManagement* m = world().find_first<MoneyManagement>(true)) money_ = m->id();
  else report_problem("no MoneyManagement in the scene; buying is off");
  Store& store = world().store();
  // Entry 0 is granted once: FirstRun then holds the mark, so later openings skip this until the
  // store is wiped.
  if (store.get(keys::FirstRun) != keys::owned_mark) {
    write_key(world(), keys::car_owned(0), keys::owned_mark);
    write_key(world(), keys::FirstRun, keys::owned_mark);
  }
  // Has to return before the clamp below: with no entries its upper bound would be -1, under the
  // lower bound 0, which std::clamp does not allow.
  if (vehicles.empty()) {
    report_problem("vehicles is empty; there is nothing to show");
    return;
  }
  if (Values.size() != vehicles.size()) {
    report_problem("Values has " + std::to_string(Values.size()) + " prices for " + std::to_string(vehicles.size()) +
           " vehicles; an entry without a price cannot be bought");
  }
  // A run that knew more entries (another build's scene) must not index past this one's.
  ID = std::clamp(ID, 0, count() - 1);
  // The member played so far, if owned, is where the back key returns even though the screen
  // opens one entry before it.
  if (owned(ID)) last_owned_ = ID;
  // Steps back one and draws the opening entry; an ID already at 0 stays there and is drawn all
  // the same. With 3 owned and 2 not, the screen opens on 2 while last_owned_ stays 3.
  PrevCar();
  if (MoneyManagement* m = money()) m->UpdateDisplay();
  UpdateVehiclePrice();
  UpdateGuiButtons();
}

void InAppPurchase::update() {
  // The Android back key arrives as Escape. A press, not a hold, so that the key still down when the
  // menu opens does not also open the menu's exit dialog.
  if (leaving() || !world().input().key_went_down("Escape")) return;
  // ID outlives the screen, so it is put back before the menu loads; otherwise an entry merely
  // looked at would stay selected.
  ID = last_owned_;
  world().load_scene(kMenuScene);
}

// ---- stepping -----------------------------------------------------------------------------------

void InAppPurchase::NextCar() {
  if (vehicles.empty() || leaving()) return;
  if (ID < count() - 1) ++ID;
  show_entry();
}

void InAppPurchase::PrevCar() {
  if (vehicles.empty() || leaving()) return;
  if (ID > 0) --ID;
  show_entry();
}

void InAppPurchase::show_step_buttons() const {
  set_active(BackButton, ID > 0);
  set_active(nextButton, ID < count() - 1);
}

void InAppPurchase::show_entry() {
  show_step_buttons();
  write_key(world(), keys::CarID, ID);
  // The old copy goes before the new one is made, because the loop below destroys whatever is
  // tagged "Player" and would take a fresh copy with that tag too.
  if (SceneObject* old = world().get(shown_)) world().destroy(old->id());
  // Any other display model placed in the scene by hand goes too; destroyed ones are skipped.
  while (SceneObject* model = world().find_with_tag("Player")) world().destroy(model->id());
  shown_ = {};
  SceneObject* where = get(point);
  if (SceneObject* model = get(vehicles[size_t(ID)])) {
    const Vec3 at = where ? where->position() : Vec3{};
    const Quat facing = where ? where->rotation() : Quat{};
    shown_ = world().instantiate(model->id(), at, facing);
    if (SceneObject* copy = world().get(shown_)) copy->set_active(true);  // templates wait inactive
  } else {
    report_problem("vehicles has no display model at entry " + std::to_string(ID));
  }
  if (owned(ID)) last_owned_ = ID;
  show_name();
  UpdateGuiButtons();
  UpdateVehiclePrice();
}

void InAppPurchase::show_name() {
  Label* label = get(nameText);
  if (!label) return;
  if (ID < 0 || size_t(ID) >= Names.size()) {
    label->text.clear();
    report_problem("Names has no name for entry " + std::to_string(ID));
    return;
  }
  label->text = Names[size_t(ID)];
}

// ---- ownership ----------------------------------------------------------------------------------

bool InAppPurchase::owned(int32_t index) const {
  return world().store().get(keys::car_owned(index)) == keys::owned_mark;
}

// An empty result means no price at all, which BuyCar refuses, whereas a listed price of 0 can be
// bought with a balance of 0.
std::optional<int32_t> InAppPurchase::price(int32_t index) const {
  if (index < 0 || size_t(index) >= Values.size()) return std::nullopt;
  return Values[size_t(index)];
}

void InAppPurchase::UpdateVehiclePrice() {
  Label* label = get(vehiclePriceText);
  if (!label) return;
  if (ID == 0 || owned(ID)) {
    label->text = kFree;
    return;
  }
  label->set_enabled(true);
  const std::optional<int32_t> p = price(ID);
  label->text = p ? std::to_string(*p) : std::string();
}

void InAppPurchase::UpdateGuiButtons() {
  const bool have = owned(ID);
  set_active(Lock, !have);
  set_active(Buy, !have);
  set_active(selectButtons, have);
  if (have) {
    if (Label* label = get(vehiclePriceText)) label->text = kFree;
  }
}

void InAppPurchase::BuyCar() {
  if (vehicles.empty() || leaving() || owned(ID)) return;  // an owned entry is never charged twice
  const std::optional<int32_t> p = price(ID);
  MoneyManagement* m = money();
  if (!p || !m) {
    report_problem(!p ? "entry " + std::to_string(ID) + " has no price in Values" : "no MoneyManagement to pay with");
    return;
  }
  if (m->GetMoney() < *p) {
    set_active(notEnoughCoinsPanel, true);
    return;
  }
  write_key(world(), keys::car_owned(ID), keys::owned_mark);
  // SetMoney adds its argument to the balance, so the price goes in negated: 700 coins and a price
  // of 500 leave 200. A balance of exactly 500 passes the test above and leaves 0.
  m->SetMoney(-*p);
  set_active(Lock, false);
  set_active(Buy, false);
  set_active(selectButtons, true);
  m->UpdateDisplay();
  if (Label* label = get(vehiclePriceText)) label->text = kFree;
  last_owned_ = ID;
}

void InAppPurchase::SelectCar() {
  if (leaving() || vehicles.empty() || !owned(ID)) return;
  write_key(world(), keys::CarID, ID);
  leaving_ = world().load_scene_async(levelName);
}

void InAppPurchase::NotEnoughCoinsPanelOff() { set_active(notEnoughCoinsPanel, false); }

void InAppPurchase::WatchVideo() {
  set_active(notEnoughCoinsPanel, false);
  if (MoneyManagement* m = money()) {
    // Goes through SetMoney, so the reward is also stored under GameScore: a balance of 30 becomes
    // 130.
    m->SetMoney(kRewardCoins);
    m->UpdateDisplay();
  }
}

// ---- helpers ------------------------------------------------------------------------------------

MoneyManagement* InAppPurchase::money() const { return get(money_); }

void InAppPurchase::describe(TypeBuilder<InAppPurchase>& t) {
  // ID is static, so it is registered by its address for the whole class and not as a member of
  // each instance.
  t.class_field("ID", &InAppPurchase::ID);
  t.field("vehicles", &InAppPurchase::vehicles)
      .field("point", &InAppPurchase::point)
      .field("Values", &InAppPurchase::Values)
      .field("nextButton", &InAppPurchase::nextButton)
      .field("BackButton", &InAppPurchase::BackButton)
      .field("Lock", &InAppPurchase::Lock)
      .field("Buy", &InAppPurchase::Buy)
      .field("selectButtons", &InAppPurchase::selectButtons)
      .field("vehiclePriceText", &InAppPurchase::vehiclePriceText)
      .field("notEnoughCoinsPanel", &InAppPurchase::notEnoughCoinsPanel)
      .field("levelName", &InAppPurchase::levelName)
      .field("Names", &InAppPurchase::Names)
      .field("nameText", &InAppPurchase::nameText);
  t.op("NextCar", &InAppPurchase::NextCar)
      .op("PrevCar", &InAppPurchase::PrevCar)
      .op("BuyCar", &InAppPurchase::BuyCar)
      .op("SelectCar", &InAppPurchase::SelectCar)
      .op("UpdateVehiclePrice", &InAppPurchase::UpdateVehiclePrice)
      .op("UpdateGuiButtons", &InAppPurchase::UpdateGuiButtons)
      .op("NotEnoughCoinsPanelOff", &InAppPurchase::NotEnoughCoinsPanelOff)
      .op("WatchVideo", &InAppPurchase::WatchVideo);
}

}  // namespace fd
