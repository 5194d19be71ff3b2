#include "game/player/select_car.h"


#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"

namespace fd {

void SelectCar::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void SelectCar::CatTexture(int value) {
  // A press can come before this component's first frame (the panel shown and tapped at once).
  if (!get(GM)) start();
  GameManager* gm = get(GM);
  if (gm && (value < 0 || size_t(value) >= gm->CatMat.size())) {
    // A swatch bound to a colour the cat does not have: the player's earlier choice stays stored.
    report_problem("CatTexture(" + std::to_string(value) + "): CatMat holds " + std::to_string(gm->CatMat.size()) +
                   " colours");
  } else {
    write_key(world(), keys::CatTex, value);
  }
  object().set_active(false);
  if (gm) gm->LevelComplete();
}

void SelectCar::describe(TypeBuilder<SelectCar>& t) {
  t.field("GM", &SelectCar::GM);
  t.op("CatTexture", &SelectCar::CatTexture);
}

}  // namespace fd
