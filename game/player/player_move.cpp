#include "game/player/player_move.h"


#include "engine/physics/character_mover.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void PlayerMove::start() {
  if (auto* mover = get_component<CharacterMover>()) controller_ = mover->id();
  if (auto* gm = world().find_first<GameManager>(true)) GM_ = gm->id();
}

bool PlayerMove::walking_controls_on(const World& world, const GameManager* gm) {
  if (!gm) return true;
  const SceneObject* controls = world.get(gm->Controls);
  const SceneObject* stick = world.get(gm->Joystick);
  return (!controls || controls->active_in_hierarchy()) && (!stick || stick->active_self());
}

void PlayerMove::update() {
  CharacterMover* mover = get(controller_);
  if (!mover) {
    report_problem("no CharacterMover on the object");
    return;
  }
  const InputState& in = world().input();
  const float dt = world().time().delta;  // scaled: a paused game neither moves nor falls
  if (mover->grounded) {
    const bool on = walking_controls_on(world(), get(GM_));
    const Vec3 local = on ? Vec3{in.axis("Horizontal"), 0, in.axis("Vertical")} : Vec3{};
    moveDirection_ = object().rotation().rotate(local) * speed;
    // The member stands upright (the camera turns it by heading only), so the turned axes are
    // level; the vertical part is the jump's alone.
    moveDirection_.y = on && in.button("Jump") ? jumpSpeed : 0;
  }
  moveDirection_.y -= gravity * dt;
  mover->move(moveDirection_ * dt);
}

void PlayerMove::describe(TypeBuilder<PlayerMove>& t) {
  t.field("speed", &PlayerMove::speed).field("jumpSpeed", &PlayerMove::jumpSpeed).field("gravity", &PlayerMove::gravity);
}

}  // namespace fd
