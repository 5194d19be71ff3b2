#pragma once
// The school's book stand and its cash machine: the purchase window's two offers (an English book,
// science notes), each bought for the price its button passes, and the not-enough-cash panel with
// its two choices. The cash is the level controller's TotalScore, shown in its ScoreText and stored
// under TotalScore after every change. A price the player cannot pay only shows the not-enough-cash
// panel; its top-up grants 100 at once (no advertisement), so the same offer can be bought next.
// The cash changes through family_cash.h, as at the food counters and the shops' cash machine.
//
// This is the school's cash machine: its not-enough-cash panel (WatchVideo: "Withdraw 100", NoVideo:
// "Cancel") is the top-up the book stand offers, and walking up to the machine opens the same panel
// (a PanelPoint). The shops' CashMachine does the same job in front of the food counters.
//
// A price below zero on a button is bad authored data: it would pay the player for a book, so it is
// reported and nothing changes.
#include <cstdint>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class ATMCashProccess : public Component {
 public:
  Ref<GameManager> GM;      // found on the first frame
  ObjectRef NotWnoughCash;  // the not-enough-cash panel: top up, or not
  ObjectRef EnglishBookBuy; // the English book's offer, hidden once bought
  ObjectRef ScienceNotesBuy;// the science notes' offer, hidden once bought
  ObjectRef PurchaseWindow; // closed after a purchase

  static constexpr int32_t kTopUp = 100;

  void BuyEnglishBook(int Cash);
  void BuyScienceNotes(int Cash);
  void WatchVideo();
  void NoVideo();

  void start() override;
  static void describe(TypeBuilder<ATMCashProccess>& t);

 private:
  void buy(ObjectRef offer, int price);
  GameManager* gm();
};

}  // namespace fd
