/*
 * Holds the "open" bool of another object's controller while the member is in the trigger volume,
 * and clears it on exit. The bool is set directly, so no door sound is played from here.
 */
#include "game/world/object_trigger_animation.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"

namespace fd {

void ObjectTriggerAnimation::on_trigger_stay(SceneObject& other) {
  if (other.compare_tag("Player")) set_open(true);
}

void ObjectTriggerAnimation::on_trigger_exit(SceneObject& other) {
  if (other.compare_tag("Player")) set_open(false);
}

// Runs on each stay event, so a missing object or controller is met again each time, not just on
// entry.
void ObjectTriggerAnimation::set_open(bool open) {
  SceneObject* prop = get(theObj);
  FD_CHECK_OR_REPORT(prop, "theObj is empty, so nothing opens");
  auto* controller = prop->get<AnimationController>();
  FD_CHECK_OR_REPORT(controller, prop->path() + " has no AnimationController to open");
  controller->set_bool("open", open);
}

void ObjectTriggerAnimation::describe(TypeBuilder<ObjectTriggerAnimation>& t) {
  t.field("theObj", &ObjectTriggerAnimation::theObj);
}

}  // namespace fd
