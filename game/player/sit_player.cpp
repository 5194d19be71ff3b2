#include "game/player/sit_player.h"

#include "game/core/game_manager.h"

namespace fd {

void SitPlayer::describe(TypeBuilder<SitPlayer>& t) {
  // The field lives in the shared base; the builder takes it as one of this class.
  t.field("GM", static_cast<Ref<GameManager> SitPlayer::*>(&SitPlayer::GM));
}

}  // namespace fd
