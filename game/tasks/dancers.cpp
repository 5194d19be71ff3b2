/*
 * Changes a dancer's clip at random, through one endless routine started on the first frame.
 */
#include "game/tasks/dancers.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"

namespace fd {

void Dancers::start() {
  FD_CHECK_OR_REPORT(!Anims.empty(), "Anims is empty, so this dancer never dances");
  start_routine(ChangeEvery());
}

Routine Dancers::ChangeEvery() {
  while (true) {
    // Waiting first leaves the opening animation alone for the first 4 s.
    co_await wait(kChangeSeconds);
    ChangeDacne();
  }
}

void Dancers::ChangeDacne() {
  // Tested here as well as in start(), since an empty list has no entry to pick.
  if (Anims.empty()) return;
  const int pick = world().random().range(0, int(Anims.size()));
  auto* anim = object().get_in_children<AnimationController>(true);
  FD_CHECK_OR_REPORT(anim, "the dancer has no AnimationController");
  anim->play_clip(Anims[size_t(pick)].name);
}

void Dancers::describe(TypeBuilder<Dancers>& t) {
  t.field("Anims", &Dancers::Anims);
  t.op("ChangeDacne", &Dancers::ChangeDacne);
}

}  // namespace fd
