/*
 * Sells the two offers through one shared routine, buy, which checks the price, takes the cash and
 * then hides the offer, the pop-up canvas and the purchase window. A refused sale leaves these as
 * they are, so after a top-up the player can press the same offer again.
 */
#include "game/tasks/atm_cash_proccess.h"

#include <string>

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/tasks/family_cash.h"

namespace fd {

void ATMCashProccess::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

// Looks the controller up again whenever the stored reference no longer resolves; the result is
// still null when the world has none, so callers check it.
GameManager* ATMCashProccess::gm() {
  // The buttons may be pressed before this component's first frame (a panel shown and tapped at once).
  if (!get(GM)) start();
  return get(GM);
}

void ATMCashProccess::BuyEnglishBook(int Cash) { buy(EnglishBookBuy, Cash); }

void ATMCashProccess::BuyScienceNotes(int Cash) { buy(ScienceNotesBuy, Cash); }

void ATMCashProccess::buy(ObjectRef offer, int price) {
  GameManager* g = gm();
  if (!g) return;
  if (price < 0) {
    report_problem("a buy button passes the price " + std::to_string(price) + ", below zero; nothing is bought");
    return;
  }
  // A balance equal to the price is enough: 100 buys a book at 100 and leaves 0, while 99 opens
  // the panel.
  if (g->TotalScore < price) {
    set_active(NotWnoughCash, true);
    return;
  }
  change_cash(*g, -price);
  set_active(offer, false);
  if (Canvas* popup = get(g->PopupCanvas)) popup->object().set_active(false);
  set_active(PurchaseWindow, false);
}

void ATMCashProccess::WatchVideo() {
  // Closed before the controller is looked up, so the panel goes away even when there is none to
  // credit.
  set_active(NotWnoughCash, false);
  GameManager* g = gm();
  if (!g) return;
  change_cash(*g, kTopUp);  // stops at the largest balance rather than wrapping round to a debt
}

void ATMCashProccess::NoVideo() { set_active(NotWnoughCash, false); }

void ATMCashProccess::describe(TypeBuilder<ATMCashProccess>& t) {
  t.field("GM", &ATMCashProccess::GM)
      .field("NotWnoughCash", &ATMCashProccess::NotWnoughCash)
      .field("EnglishBookBuy", &ATMCashProccess::EnglishBookBuy)
      .field("ScienceNotesBuy", &ATMCashProccess::ScienceNotesBuy)
      .field("PurchaseWindow", &ATMCashProccess::PurchaseWindow);
  t.op("BuyEnglishBook", &ATMCashProccess::BuyEnglishBook)
      .op("BuyScienceNotes", &ATMCashProccess::BuyScienceNotes)
      .op("WatchVideo", &ATMCashProccess::WatchVideo)
      .op("NoVideo", &ATMCashProccess::NoVideo);
}

}  // namespace fd
