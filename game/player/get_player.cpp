#include "game/player/get_player.h"

#include "game/core/game_manager.h"

namespace fd {

void GetPlayer::describe(TypeBuilder<GetPlayer>& t) {
  // The field lives in the shared base; the builder takes it as one of this class.
  t.field("GM", static_cast<Ref<GameManager> GetPlayer::*>(&GetPlayer::GM));
}

}  // namespace fd
