/*
 * Applies a change of cash to the running total, the label and the stored key, in that order.
 */
#include "game/tasks/family_cash.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

void change_cash(GameManager& gm, int32_t amount) {
  // Summed in 64 bits so that nothing overflows before the clamp: 2147483600 + 100 gives
  // 2147483700, cut to 2147483647.
  const int64_t sum = int64_t(gm.TotalScore) + int64_t(amount);
  gm.TotalScore = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (Label* label = gm.get(gm.ScoreText)) label->text = std::to_string(gm.TotalScore);
  write_key(gm.world(), keys::TotalScore, gm.TotalScore);
}

}  // namespace fd
