/*
 * Plays the walk into the test room as a routine followed by a delayed call. The trigger entry
 * sets entering_, which is not cleared again, and starts EnterRoom; that fades, swaps the cameras
 * and queues ShowProjector. Counted from the entry, the fade comes at 1 s, the swap at 2 s and the
 * projector at 6 s.
 */
#include "game/tasks/start_test.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void StartTest::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void StartTest::on_trigger_enter(SceneObject& other) {
  if (!other.compare_tag("Player") || entering_) return;
  entering_ = true;
  start_routine(EnterRoom());
}

Routine StartTest::EnterRoom() {
  co_await wait(kFadeDelay);
  if (GameManager* gm = get(GM)) {
    gm->ImageFade();
  } else {
    report_problem("no level controller in the scene, so the walk into the test room is not faded");
  }
  co_await wait(kSwitchDelay);
  // Without a level controller only this line is skipped; the room's camera still comes on.
  if (GameManager* gm = get(GM)) set_active(gm->MainCamera, false);
  set_active(SceneCamera, true);
  invoke("ShowProjector", kProjectorDelay);  // before Disables, which may hold this very object
  set_active(Disables, false);
}

void StartTest::ShowProjector() { set_active(ProjectorTest, true); }

void StartTest::describe(TypeBuilder<StartTest>& t) {
  t.field("GM", &StartTest::GM)
      .field("ProjectorTest", &StartTest::ProjectorTest)
      .field("SceneCamera", &StartTest::SceneCamera)
      .field("Disables", &StartTest::Disables);
  t.op("ShowProjector", &StartTest::ShowProjector);
}

}  // namespace fd
