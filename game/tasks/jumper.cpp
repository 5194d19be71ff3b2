#include "game/tasks/jumper.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"

namespace fd {

void Jumper::on_trigger_enter(SceneObject& other) {
  if (other.compare_tag("OtherPlayers")) {
    if (auto* anim = other.get_in_children<AnimationController>(true)) anim->Play("jump_start");
  } else if (other.compare_tag("Player")) {
    set_active(JumpText, true);
    // A second hurdle within the hint's time keeps it up its whole time again.
    cancel_invoke("textOff");
    invoke("textOff", kHintSeconds);
  }
}

void Jumper::textOff() { set_active(JumpText, false); }

void Jumper::describe(TypeBuilder<Jumper>& t) {
  t.field("JumpText", &Jumper::JumpText);
  t.op("textOff", &Jumper::textOff);
}

}  // namespace fd
