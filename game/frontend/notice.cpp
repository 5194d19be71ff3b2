#include "game/frontend/notice.h"

#include "engine/scene/world.h"

namespace fd {

void Notice::Show(const std::string& text) {
  if (Label* label = get(Text)) label->text = text;
  // Shown anew, so that a second press while it is up starts its time again.
  object().set_active(false);
  object().set_active(true);
}

}  // namespace fd
