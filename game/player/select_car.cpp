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
  write_key(world().store(), keys::CatTex, value);
  object().set_active(false);
  // A press can come before this component's first frame (the panel shown and tapped at once).
  if (!get(GM)) start();
  if (GameManager* gm = get(GM)) gm->LevelComplete();
}

void SelectCar::describe(TypeBuilder<SelectCar>& t) {
  t.field("GM", &SelectCar::GM);
  t.op("CatTexture", &SelectCar::CatTexture);
}

}  // namespace fd
