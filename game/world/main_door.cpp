/*
 * Turns the member's stay and exit events into the "open" bool of a leaf on another object,
 * through the shared set_leaf_open.
 */
#include "game/world/main_door.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/world/door_leaf.h"

namespace fd {

void MainDoor::start() {
  SceneObject* door = get(HouseDoor);
  if (!door || !door->get<AnimationController>()) report_problem("HouseDoor has no animation controller");
}

void MainDoor::set_open(bool open) const {
  SceneObject* door = get(HouseDoor);
  // A missing door or controller goes on as null, which set_leaf_open ignores.
  set_leaf_open(door ? door->get<AnimationController>() : nullptr, "open", open);
}

void MainDoor::on_trigger_stay(SceneObject& other) {
  // Repeated on each stay event, yet the sound plays only when the leaf was shut before.
  if (other.compare_tag("Player")) set_open(true);
}

void MainDoor::on_trigger_exit(SceneObject& other) {
  if (other.compare_tag("Player")) set_open(false);
}

void MainDoor::describe(TypeBuilder<MainDoor>& t) { t.field("HouseDoor", &MainDoor::HouseDoor); }

}  // namespace fd
