#pragma once
// The selection screen's coin balance: the coins in memory (loaded from GameScore on the first
// frame), the label that shows them and the two sounds of buying. Only SetMoney writes GameScore;
// ChangeMoney and the developer key E write the key named by totalMoneyKey instead.
//
// Developer keys (only with --dev): H wipes the whole store, E adds a million coins to the stored
// value under totalMoneyKey without touching the balance on screen.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/type_info.h"

namespace fd {

class Label;

// The balance as the label shows it: up to 50 (negatives included) plain decimal digits, above
// that digits grouped by three with `separator` ("1,500", "1,234,567").
std::string balance_text(int32_t balance, std::string_view separator);
// The group separator of the player's number formatting (LC_NUMERIC), as UTF-8; "," when the
// environment names no usable locale.
std::string locale_group_separator();
// A locale's group separator as the balance label can draw it: itself when the labels' font has it,
// a thin space as the no-break space, anything else the font lacks (and none at all) as ",".
std::string drawable_group_separator(char32_t sep);

class MoneyManagement : public Component {
 public:
  std::string totalMoneyKey;  // the stored key of ChangeMoney and the developer key E
  Ref<Label> totalMoneyText;
  SoundAsset buyClip, errorClip;

  void UpdateDisplay();
  int32_t GetMoney() const { return totalMoney_; }
  // balance += value (negative charges), shown, and stored under GameScore.
  void SetMoney(int value);
  // balance += value, shown, and stored under totalMoneyKey.
  void ChangeMoney(int value);
  // buyClip for 0, errorClip for anything else, once each, on the player of this object.
  void PlayAudio(int id);

  void start() override;
  void update() override;

  static void describe(TypeBuilder<MoneyManagement>& t);

 private:
  void add(int value);

  int32_t totalMoney_ = 0;
  std::string separator_ = ",";
};

}  // namespace fd
