#include "game/tasks/pick_me.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/chat_box.h"
#include "game/tasks/reference.h"

namespace fd {

void PickMe::start() {
  if (GameManager* found = world().find_first<GameManager>(true)) GM = found->id();
}

void PickMe::on_trigger_enter(SceneObject& other) {
  // The point is gone at the end of the frame; a second body entering in between says nothing.
  if (spoken_ || !other.compare_tag("Player")) return;
  spoken_ = true;
  if (Reference* reference = get(Ref)) {
    if (ChatBox* box = reference->chat_box()) box->LevelStatements();
  } else {
    report_problem("Ref is not set, so the talk cannot be shown");
  }
  world().destroy(object().id());
}

void PickMe::describe(TypeBuilder<PickMe>& t) { t.field("Ref", &PickMe::Ref).field("GM", &PickMe::GM); }

}  // namespace fd
