/*
 * Derives a state's name from a clip's name and cross-fades a controller into it.
 */
#include "game/tasks/clip_state.h"

#include <cctype>

#include "engine/anim/animation_controller.h"

namespace fd {

std::string state_of_clip(const ClipAsset& clip) {
  std::string state;
  bool raise = true;
  for (char c : clip.name) {
    if (c == '_') {
      raise = true;
      continue;
    }
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    state += raise ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    raise = false;
  }
  return state;
}

void play_clip_state(AnimationController& controller, const ClipAsset& clip, float fade) {
  if (clip.is_none()) return;
  controller.cross_fade(state_of_clip(clip), fade);
}

}  // namespace fd
