/*
 * Runs one timed routine that swaps the gameplay view for a zone's first child and back. After
 * every wait it looks the level controller up again and, if that is gone, stops with the later
 * steps undone.
 */
#include "game/cutscenes/cut_scenes.h"

#include "engine/scene/world.h"

namespace fd {

namespace {
constexpr float kShowTime = 6.0f;    // seconds the zone's first child is on screen
constexpr float kUnderCover = 1.0f;  // seconds from the start of the fade to its cover
constexpr float kPanelDelay = 1.0f;  // seconds from the swap back to the tutorial panel
}  // namespace

GameManager* CutScenes::game() {
  // An authored GM is kept; the scene is searched only while the reference resolves to nothing.
  if (!get(GM)) {
    if (auto* gm = world().find_first<GameManager>(true)) GM = gm->id();
  }
  return get(GM);
}

void CutScenes::start() { game(); }

void CutScenes::StartCutScene() { start_routine(StartingScene()); }

Routine CutScenes::StartingScene() {
  GameManager* gm = game();
  if (!gm || gm->Level < 0 || size_t(gm->Level) >= gm->LevelZones.size()) co_return;
  SceneObject* zone = get(gm->LevelZones[size_t(gm->Level)]);
  SceneObject* shown = zone ? zone->child(0) : nullptr;
  if (!shown) co_return;
  // An id, since a pointer held across the waits could dangle.
  const ObjectId shown_id = shown->id();
  set_active(gm->MainCamera, false);
  shown->set_active(true);
  if (SceneObject* member = gm->controlled()) member->set_active(false);
  co_await wait(kShowTime);
  if (!(gm = get(GM))) co_return;
  gm->ImageFade();
  co_await wait(kUnderCover);
  if (!(gm = get(GM))) co_return;
  world().destroy(shown_id);
  set_active(gm->MainCamera, true);
  // Asked for again after the waits, so this is the member controlled now, not necessarily the one
  // hidden above.
  if (SceneObject* member = gm->controlled()) member->set_active(true);
  co_await wait(kPanelDelay);
  if (!(gm = get(GM))) co_return;
  if (Canvas* popup = get(gm->PopupCanvas)) popup->object().set_active(true);
  set_active(gm->TutorialPanel, true);
}

void CutScenes::describe(TypeBuilder<CutScenes>& t) {
  t.field("GM", &CutScenes::GM).field("sleepers", &CutScenes::sleepers);
  t.op("StartCutScene", &CutScenes::StartCutScene);
}

}  // namespace fd
