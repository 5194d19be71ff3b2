/*
 * Drives a member's animation from a slider and two keys. Each late step finds the member,
 * switches its root motion on, then writes the controller's bools from the slider and after that
 * from the keys, so a key event overrides the slider in that frame. GameManager::Run, flipped by
 * RunFast, picks the faster forward movement in both.
 */
#include "game/player/player_control.h"

#include "engine/anim/animation_controller.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "game/core/game_manager.h"
#include "game/player/player_animation_c.h"

namespace fd {
namespace {

constexpr float kCentre = 0.5f;
constexpr float kRunPlayback = 1.6f;

void set_walk(AnimationController& a, bool walk, bool back, bool run) {
  a.set_bool("walk", walk);
  a.set_bool("back", back);
  a.set_bool("run", run);
}

}  // namespace

void PlayerControl::RunFast() { GameManager::Run = !GameManager::Run; }

void PlayerControl::abc() {}

// Only forward sets the playback speed: 0.7 gives "walk" at 1.6 with Run on, or at 1 with it off,
// and leaves "run" untouched.
void PlayerControl::apply_slider(AnimationController& a) const {
  const Slider* slider = get_component<Slider>();
  if (!slider) return;
  if (slider->value < kCentre) {
    set_walk(a, false, true, false);
  } else if (slider->value > kCentre) {
    a.set_bool("walk", true);
    a.set_bool("back", false);
    a.speed = GameManager::Run ? kRunPlayback : 1;
  }
}

// Acts on key edges, not holds, so the bools last between events while the slider is centred. S
// wins if both go down in one frame, and releasing either clears all three.
void PlayerControl::apply_keys(AnimationController& a) const {
  const InputState& in = world().input();
  if (in.key_went_down("S")) {
    set_walk(a, false, true, false);
  } else if (in.key_went_down("W")) {
    set_walk(a, !GameManager::Run, false, GameManager::Run);
  }
  if (in.key_went_up("S") || in.key_went_up("W")) set_walk(a, false, false, false);
}

SceneObject* PlayerControl::driven() const {
  if (SceneObject* chosen = get(CurrentPlayer)) return chosen;
  const GameManager* gm = world().find_first<GameManager>(true);
  return gm ? gm->controlled() : nullptr;
}

void PlayerControl::late_update() {
  SceneObject* member = driven();
  AnimationController* animator = member ? member->get<AnimationController>() : nullptr;
  if (!animator) return;
  // rooted_ is empty on the first pass, so on_disable finds no member to restore and only the new
  // one is recorded.
  if (rooted_ != ObjectRef{member->id()}) {
    on_disable();  // the controlled member changed: the previous one walks by its own set again
    rooted_ = ObjectRef{member->id()};
  }
  animator->root_motion = true;
  if (auto* walking = member->get<PlayerAnimationC>()) walking->set_slider_driven(true);
  apply_slider(*animator);
  apply_keys(*animator);
}

void PlayerControl::on_disable() {
  SceneObject* member = get(rooted_);
  if (AnimationController* animator = member ? member->get<AnimationController>() : nullptr) {
    animator->root_motion = false;
  }
  if (auto* walking = member ? member->get<PlayerAnimationC>() : nullptr) walking->set_slider_driven(false);
  rooted_ = {};
}

void PlayerControl::describe(TypeBuilder<PlayerControl>& t) {
  t.field("CurrentPlayer", &PlayerControl::CurrentPlayer);
  t.op("RunFast", &PlayerControl::RunFast).op("abc", &PlayerControl::abc);
}

}  // namespace fd
