/*
 * Reacts once to the player entering a trigger by starting the eye blink and, on a separate timer,
 * the outfit and object swap. Nothing but timing links the two: ChangeCloth never asks how far the
 * blink has come. playing_ is never cleared, as the routine ends by destroying the object.
 */
#include "game/cutscenes/use_eye_cut.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_texture.h"

namespace fd {

namespace {
// The Father's outfit index put on behind the blink.
constexpr int kGardenOutfit = 3;
}  // namespace

void UseEyeCut::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void UseEyeCut::on_trigger_enter(SceneObject& other) {
  // A body that leaves and comes back while the blink runs starts nothing new.
  if (playing_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm) return;
  // Set only once the controller is found, so an entry without one leaves the trigger ready for
  // the next.
  playing_ = true;
  if (SceneObject* stick = gm->get(gm->Joystick)) stick->set_active(false);
  gm->EyeBlinkCutScene(Statement, Time);
  start_routine(ChangeCloth());
}

Routine UseEyeCut::ChangeCloth() {
  // The lids fill at 0.6 a second, so they are about 60% closed by now and meet after some 1.7 s.
  // Time does not change this wait.
  co_await wait(1);
  if (PlayerTexture* clothes = world().find_first<PlayerTexture>(true)) clothes->FatherTexture(kGardenOutfit);
  Enables();
  Disables();
  // Only the joystick needs the controller, so the swaps above happen even if it is gone.
  if (GameManager* gm = get(GM)) {
    if (SceneObject* stick = gm->get(gm->Joystick)) stick->set_active(true);
  }
  world().destroy(object().id());
}

void UseEyeCut::Enables() { set_active(EnableObjects, true); }

void UseEyeCut::Disables() { set_active(DisableObjects, false); }

void UseEyeCut::describe(TypeBuilder<UseEyeCut>& t) {
  t.field("GM", &UseEyeCut::GM)
      .field("EnableObjects", &UseEyeCut::EnableObjects)
      .field("DisableObjects", &UseEyeCut::DisableObjects)
      .field("Statement", &UseEyeCut::Statement)
      .field("Time", &UseEyeCut::Time);
  t.op("Enables", &UseEyeCut::Enables).op("Disables", &UseEyeCut::Disables);
}

}  // namespace fd
