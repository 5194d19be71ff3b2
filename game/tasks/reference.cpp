/*
 * Looks the dialogue box up afresh at each call and returns null after reporting when there is
 * none, so callers must test it.
 */
#include "game/tasks/reference.h"

#include "engine/scene/world.h"
#include "game/cutscenes/chat_box.h"

namespace fd {

ChatBox* Reference::chat_box() const {
  auto* box = get_component<ChatBox>();
  if (!box) report_problem("no ChatBox on this object, so the level's talks cannot be shown");
  return box;
}

void Reference::describe(TypeBuilder<Reference>& t) { t.field("GM", &Reference::GM); }

}  // namespace fd
