#include "game/tasks/carried_prop.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

// Placed at once when shown, so it never shows a frame where it was last put away.
void CarriedProp::on_enable() {
  if (!get(GM)) {
    if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
  }
  late_update();
}

void CarriedProp::late_update() {
  const GameManager* g = get(GM);
  const SceneObject* member = g ? g->controlled() : nullptr;
  if (!member) return;
  const Quat turn = member->rotation();
  object().set_position_and_rotation(member->position() + turn.rotate(Offset), turn);
}

void CarriedProp::describe(TypeBuilder<CarriedProp>& t) {
  t.field("Offset", &CarriedProp::Offset).field("GM", &CarriedProp::GM);
}

}  // namespace fd
