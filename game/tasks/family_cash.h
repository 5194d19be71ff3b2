#pragma once
// The family's cash in the play scene: the level controller's TotalScore, shown in its ScoreText and
// kept under the stored key TotalScore. Everything that charges or grants cash (the food counters,
// the cash machines, the school's book stand) changes it through here, so that the three never
// disagree.
#include <cstdint>

namespace fd {

class GameManager;

// TotalScore += amount (negative charges), then the label and the stored key follow. The sum stops
// at the ends of int32 instead of wrapping round.
void change_cash(GameManager& gm, int32_t amount);

}  // namespace fd
