/*
 * Entry picks one of two bools by DoorIn and only ever sets it; nothing here clears it.
 */
#include "game/world/open_door.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"

namespace fd {

void OpenDoor::on_trigger_enter(SceneObject& other) {
  const bool member = other.compare_tag(kMember);
  if (!member && !other.compare_tag(kWalker)) return;
  set_door(DoorIn ? "In" : "Out", true);
  if (!member) return;
  // Without an animation controller the grab is skipped and the lists are still switched.
  if (auto* animator = other.get<AnimationController>()) animator->Play("DoorGrab");
  Enables();
  Disables();
}

void OpenDoor::describe(TypeBuilder<OpenDoor>& t) {
  describe_walk_in(t);
  t.field("DoorIn", &OpenDoor::DoorIn);
}

}  // namespace fd
