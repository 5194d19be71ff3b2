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

constexpr float kWalkFade = 0.2f;  // s, as the family controller's own fade into its walk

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

void walk_member_through(SceneObject& member) {
  auto* animator = member.get<AnimationController>();
  if (!animator) return;
  animator->set_bool("walk", true);
  // The plain walk is entered now rather than at the controller's next step, so that its clip's pace
  // is known; a member carrying something walks in the carrying state the controller picks, whose
  // clip is a stroll already.
  if (animator->state == "Idle") {
    animator->cross_fade("Walk", kWalkFade);
  } else if (animator->state != "Walk") {
    return;
  }
  const float pace = animator->state_root_speed();
  if (pace <= kPassPace) return;
  animator->speed = kPassPace / pace;
  // The fade runs on clip time too: shortened by the same share, it still takes kWalkFade seconds.
  if (animator->blend_weight() < 1) animator->cross_fade("Walk", kWalkFade * animator->speed);
}

void hand_member_back(SceneObject& member, RPGCamera* camera) {
  if (auto* animator = member.get<AnimationController>()) {
    animator->speed = 1;
    animator->Play("Idle");
    animator->root_motion = false;
    animator->set_bool("walk", false);
  }
  set_walking_set(member, true);
  if (camera) camera->xSpeed = kTurnSpeedAfter;
}

}  // namespace fd
