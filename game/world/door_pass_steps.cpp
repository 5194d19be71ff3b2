#include "game/world/door_pass_steps.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_animation_c.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"
#include "game/player/rpg_camera.h"

namespace fd {
namespace {

void set_walking_set(SceneObject& member, bool on) {
  if (auto* c = member.get<PlayerMove>()) c->set_enabled(on);
  if (auto* c = member.get<PlayerInputControllerC>()) c->set_enabled(on);
  if (auto* c = member.get<PlayerAnimationC>()) c->set_enabled(on);
}

}  // namespace

RPGCamera* walking_camera(const Component& self, Ref<GameManager> gm_ref) {
  GameManager* gm = self.get(gm_ref);
  SceneObject* camera = gm ? self.get(gm->MainCamera) : nullptr;
  return camera ? camera->get<RPGCamera>() : nullptr;
}

void take_member(SceneObject& member, RPGCamera* camera) {
  if (auto* animator = member.get<AnimationController>()) animator->root_motion = true;
  set_walking_set(member, false);
  if (camera) camera->xSpeed = 0;
}

void hand_member_back(SceneObject& member, RPGCamera* camera) {
  if (auto* animator = member.get<AnimationController>()) {
    animator->Play("Idle");
    animator->root_motion = false;
    animator->set_bool("walk", false);
  }
  set_walking_set(member, true);
  if (camera) camera->xSpeed = kTurnSpeedAfter;
}

}  // namespace fd
