/*
 * Flips PlayerMove.speed between a walking and a sprinting value. Each update() first tests a
 * running sprint for its end through sprint_ends(), then either keeps the sprint speed written or
 * looks for a new start. start() has to resolve the references first, as the ground test and
 * vertical() read them.
 */
#include "game/player/player_input_controller_c.h"

#include "engine/physics/character_mover.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_move.h"

namespace fd {

void PlayerInputControllerC::start() {
  // A mover assigned beforehand is kept; only an empty reference is filled from this object.
  if (controller.is_null()) {
    if (auto* mover = get_component<CharacterMover>()) controller = mover->id();
  }
  if (auto* gm = world().find_first<GameManager>(true)) GM_ = gm->id();
}

float PlayerInputControllerC::vertical() const {
  // The 0 given for hidden controls lies under both thresholds, 0.02 and 0.9.
  return PlayerMove::walking_controls_on(world(), get(GM_)) ? world().input().axis("Vertical") : 0;
}

bool PlayerInputControllerC::sprint_ends() const {
  const InputState& in = world().input();
  return in.button_went_up("Sprint") || vertical() < 0.02f || in.button_went_down("Fire1") || in.key_went_up("LeftShift");
}

void PlayerInputControllerC::set_speed(float value) const {
  if (auto* move = get_component<PlayerMove>()) move->speed = value;
}

void PlayerInputControllerC::update() {
  // An end falls through to the start test below, so a "Sprint" press in that same frame can start
  // a new sprint.
  if (sprint && sprint_ends()) {
    sprint = false;
    set_speed(walkSpeed);
  }
  if (sprint) {
    set_speed(sprintSpeed);
    return;
  }
  const InputState& in = world().input();
  const CharacterMover* mover = get(controller);
  const bool on_ground = mover && (mover->collision_flags() & CharacterMover::kBelow);
  if (in.button_went_down("Sprint") && vertical() > 0.9f && on_ground) sprint = true;
}

void PlayerInputControllerC::describe(TypeBuilder<PlayerInputControllerC>& t) {
  t.field("walkSpeed", &PlayerInputControllerC::walkSpeed)
      .field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
      .field("sprint", &PlayerInputControllerC::sprint)
      .field("controller", &PlayerInputControllerC::controller);
}

}  // namespace fd
