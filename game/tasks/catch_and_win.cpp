/*
 * Keeps a trigger on its runner and counts the player's first touch. Counter is static and each
 * trigger's start() sets it to zero, so every trigger must have started before the first catch, or
 * that catch is lost from the count. The catch that brings it to kRunners completes the level.
 */
#include "game/tasks/catch_and_win.h"

#include "engine/anim/animation_controller.h"
#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void CatchAndWin::start() {
  Counter = 0;
  FD_CHECK_OR_REPORT(get(MyPlayer), "MyPlayer is empty, so this catch trigger has no runner to stop");
  late_update();
}

void CatchAndWin::late_update() {
  if (SceneObject* runner = get(MyPlayer)) object().set_position(runner->position());
}

void CatchAndWin::on_trigger_enter(SceneObject& other) {
  if (caught_ || !other.compare_tag("Player")) return;
  caught_ = true;
  if (SceneObject* runner = get(MyPlayer)) {
    if (auto* anim = runner->get_in_children<AnimationController>(true)) anim->set_bool("run", false);
    // A disabled agent is also how CatchUs::update() recognises a caught runner, so it sends this
    // one nowhere again.
    if (auto* agent = runner->get<NavAgent>()) agent->set_enabled(false);
  }
  ++Counter;
  if (Counter == kRunners) {
    if (GameManager* gm = get(GM)) gm->LevelComplete();
    else report_problem("GM is empty, so the third catch completes nothing");
  }
  world().destroy(object().id());
}

void CatchAndWin::describe(TypeBuilder<CatchAndWin>& t) {
  t.field("MyPlayer", &CatchAndWin::MyPlayer).field("GM", &CatchAndWin::GM).class_field("Counter", &CatchAndWin::Counter);
}

}  // namespace fd
