/*
 * Each update() reads the stick and the ground contact, then either sets bools on an animation
 * controller or cross-fades to one clip, as b_Animator says. The contact comes from this
 * component's own object, while the controller or clips are looked up on the model at every use,
 * so a changed mainModel is followed at once. start() must run first, since it fills the
 * references that update() reads.
 */
#include "game/player/player_animation_c.h"

#include "engine/anim/animation_controller.h"
#include "engine/anim/clip_animation.h"
#include "engine/physics/character_mover.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/player/player_input_controller_c.h"
#include "game/player/player_move.h"

namespace fd {
namespace {

constexpr int kChaseLevel = 7;        // the catch game: a sprint shows the run state there
constexpr float kSprintPlayback = 1.5f;

}  // namespace

// Falls back to this object also when mainModel is set but no longer resolves, so callers may use
// the result without a null check.
SceneObject* PlayerAnimationC::model() const {
  SceneObject* m = get(mainModel);
  return m ? m : &object();
}

AnimationController* PlayerAnimationC::animator() const { return model()->get<AnimationController>(); }

ClipAnimation* PlayerAnimationC::clips() const { return model()->get<ClipAnimation>(); }

void PlayerAnimationC::start() {
  if (mainModel.is_null()) mainModel = object().id();
  player_ = object().id();
  if (auto* gm = world().find_first<GameManager>(true)) GM_ = gm->id();
  AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
  // In controller mode this speed holds only until drive_controller() next chooses "walk", which
  // writes its own playback speed.
  if (b_Animator) {
    if (AnimationController* a = animator()) a->speed = runMaxAnimationSpeed;
  } else if (ClipAnimation* c = clips()) {
    c->set_speed(run.name, runMaxAnimationSpeed);
  }
}

// Looks for clips whatever b_Animator says; a model without them only gets the log line.
void PlayerAnimationC::AnimPlay() {
  world().log().info("kjas");
  if (ClipAnimation* c = clips()) c->Play(die.name);
}

// A member without the sprint component counts as not sprinting.
bool PlayerAnimationC::sprinting() const {
  const auto* sprint = get_component<PlayerInputControllerC>();
  return sprint && sprint->sprint;
}

bool PlayerAnimationC::chase_level() const {
  const GameManager* gm = get(GM_);
  return gm && gm->Level == kChaseLevel;
}

void PlayerAnimationC::update() {
  if (world().time_scale() == 0) return;
  const SceneObject* player = get(player_);
  const CharacterMover* mover = player ? player->get<CharacterMover>() : nullptr;
  // Hidden walking controls hold the stick centred (PlayerMove), so the member stands.
  moveVertical_ = PlayerMove::walking_controls_on(world(), get(GM_)) ? world().input().axis("Vertical") : 0;
  // Without a mover the member counts as airborne.
  const bool on_ground = mover && (mover->collision_flags() & CharacterMover::kBelow);
  if (b_Animator) {
    if (slider_driven_) return;
    if (AnimationController* a = animator()) drive_controller(*a, on_ground);
  } else if (ClipAnimation* c = clips()) {
    // One cross-fade a frame: fading to one clip and then to another in the same frame would restart
    // the second from its first pose every frame.
    const ClipAsset& clip = clip_for(on_ground);
    // With an empty clip slot no fade is requested, so the clip already playing is left alone.
    if (!clip.is_none()) c->CrossFade(clip.name);
  }
}

void PlayerAnimationC::drive_controller(AnimationController& a, bool on_ground) const {
  // Clearing both first lets each branch below set just one bool; an airborne member or a centred
  // stick leaves with both false.
  a.set_bool("run", false);
  a.set_bool("walk", false);
  if (!on_ground) return;
  const float v = moveVertical_;
  if (v > 0.01f && v < 0.9f) {
    a.set_bool("walk", true);
    a.speed = 1;
  } else if (v > 0.9f && sprinting()) {
    if (chase_level()) {
      // The speed is not written here, so "run" plays at whatever was set last: 1 if the member
      // walked just before.
      a.set_bool("run", true);
    } else {
      a.set_bool("walk", true);
      a.speed = kSprintPlayback;
    }
  } else if (v > 0.9f || v < -0.01f) {
    a.set_bool("walk", true);
    a.speed = 1;
  }
}

// Unlike the controller mode, a sprint shows run in every level. On the ground 0.5 gives walk,
// 0.95 gives run or walk by the sprint switch, and -0.5 gives idle.
const ClipAsset& PlayerAnimationC::clip_for(bool on_ground) const {
  if (!on_ground) return run;
  const float v = moveVertical_;
  if (v > 0.01f && v < 0.9f) return walk;
  if (v > 0.9f) return sprinting() ? run : walk;
  return idle;
}

void PlayerAnimationC::describe(TypeBuilder<PlayerAnimationC>& t) {
  t.field("b_Animator", &PlayerAnimationC::b_Animator)
      .field("runMaxAnimationSpeed", &PlayerAnimationC::runMaxAnimationSpeed)
      .field("mainModel", &PlayerAnimationC::mainModel)
      .field("idle", &PlayerAnimationC::idle)
      .field("walk", &PlayerAnimationC::walk)
      .field("run", &PlayerAnimationC::run)
      .field("die", &PlayerAnimationC::die);
  t.op("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet).op("AnimPlay", &PlayerAnimationC::AnimPlay);
}

}  // namespace fd
