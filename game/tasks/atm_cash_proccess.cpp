#include "game/tasks/atm_cash_proccess.h"

#include <limits>
#include <string>

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

void ATMCashProccess::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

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
  if (g->TotalScore < price) {
    set_active(NotWnoughCash, true);
    return;
  }
  set_cash(*g, g->TotalScore - price);
  set_active(offer, false);
  if (Canvas* popup = get(g->PopupCanvas)) popup->object().set_active(false);
  set_active(PurchaseWindow, false);
}

void ATMCashProccess::WatchVideo() {
  set_active(NotWnoughCash, false);
  GameManager* g = gm();
  if (!g) return;
  // Saturates rather than wrapping round to a debt after very many top-ups.
  const int32_t room = std::numeric_limits<int32_t>::max() - g->TotalScore;
  set_cash(*g, room < kTopUp ? std::numeric_limits<int32_t>::max() : g->TotalScore + kTopUp);
}

void ATMCashProccess::NoVideo() { set_active(NotWnoughCash, false); }

void ATMCashProccess::set_cash(GameManager& g, int32_t cash) const {
  g.TotalScore = cash;
  if (Label* score = get(g.ScoreText)) score->text = std::to_string(cash);
  write_key(world(), keys::TotalScore, cash);
}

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
