/*
 * Runs the bath as one timed routine: entering the trigger hides the marker, takes the joystick
 * and poses the member, then Bath waits, blinks, waits again and undoes the changes. The
 * controller found at the start links the steps, and bathing_ keeps a second entry from starting a
 * second routine.
 */
#include "game/tasks/bathroom.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/tasks/clip_state.h"

namespace fd {

namespace {
constexpr float kAnimFade = 0.25f;  // seconds into and out of the bathing animation
}  // namespace

void Bathroom::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
  else report_problem("no GameManager in the scene; the bath cannot play its blink");
}

void Bathroom::on_trigger_enter(SceneObject& other) {
  // Coming back in while the bath runs starts nothing new.
  if (bathing_ || !other.compare_tag("Player")) return;
  GameManager* gm = get(GM);
  if (!gm) return;
  // Set only once the controller is known, so an entry without one changes nothing and a later
  // entry can still start the bath.
  bathing_ = true;
  set_active(ThisParticle, false);
  set_active(ObjectsOnOff, false);
  set_active(Bathing, true);
  set_active(gm->Joystick, false);
  show_member_bathing(*gm);
  start_routine(Bath());
}

// The controller is looked up afresh after each wait, since it may have gone meanwhile; the
// objects are switched back and the point is destroyed even then. Counted from the entry, the
// blink comes at 1 s and the end at 7 s.
Routine Bathroom::Bath() {
  co_await wait(kBlinkDelay);
  if (GameManager* gm = get(GM)) gm->EyeBlinkCutScene("Bath Time...", kBlinkText);
  co_await wait(kBathLength);
  set_active(ObjectsOnOff, true);
  set_active(Bathing, false);
  set_active(NextParticle, true);
  if (GameManager* gm = get(GM)) {
    end_member_bathing(*gm);
    set_active(gm->Joystick, true);
  }
  world().destroy(object().id());
}

// BathAnim decides whether the member is touched at all; BathSpot only adds the move, so without a
// spot the animation plays where the member stands.
void Bathroom::show_member_bathing(GameManager& gm) const {
  SceneObject* member = gm.controlled();
  if (BathAnim.is_none() || !member) return;
  if (SceneObject* spot = get(BathSpot)) {
    member->set_position(spot->position());
    member->set_rotation(spot->rotation());
  }
  if (auto* anim = member->get<AnimationController>()) {
    anim->set_bool("walk", false);
    play_clip_state(*anim, BathAnim, kAnimFade);
  }
}

void Bathroom::end_member_bathing(GameManager& gm) const {
  SceneObject* member = gm.controlled();
  if (BathAnim.is_none() || !member) return;
  if (auto* anim = member->get<AnimationController>()) anim->cross_fade("Idle", kAnimFade);
}

void Bathroom::describe(TypeBuilder<Bathroom>& t) {
  t.field("GM", &Bathroom::GM)
      .field("ThisParticle", &Bathroom::ThisParticle)
      .field("NextParticle", &Bathroom::NextParticle)
      .field("ObjectsOnOff", &Bathroom::ObjectsOnOff)
      .field("Bathing", &Bathroom::Bathing)
      .field("BathSpot", &Bathroom::BathSpot)
      .field("BathAnim", &Bathroom::BathAnim);
}

}  // namespace fd
