/*
 * Accumulates a heading and a velocity across frames: start() finds the mover, and each update()
 * writes the object's rotation before handing the mover one frame's displacement.
 */
#include "game/player/move_mouse.h"

#include "engine/core/quat.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace fd {

void MoveMouse::start() {
  if (auto* mover = get_component<CharacterMover>()) controller_ = mover->id();
}

void MoveMouse::update() {
  yaw += speedH * world().input().axis("Mouse X");
  // Rebuilt from yaw alone, so a rotation set elsewhere lasts only until the next update.
  object().set_rotation(Quat::from_heading(yaw));
  moveVector += gravity(world());
  if (CharacterMover* mover = get(controller_)) mover->move(moveVector * world().time().delta);
}

void MoveMouse::describe(TypeBuilder<MoveMouse>& t) {
  t.field("speedH", &MoveMouse::speedH).field("yaw", &MoveMouse::yaw).field("moveVector", &MoveMouse::moveVector);
}

}  // namespace fd
