#pragma once
// Chooses the member's walking animation from the joystick's "Vertical" axis, on the ground only.
//
// Controller mode (`b_Animator`): the bools "walk" and "run" of `mainModel`'s AnimationController
// and its playback speed. Forward or backward shows "walk" at speed 1; a sprint (pushed beyond 0.9
// with the sprint switch on) shows "run" in level 7, the chase, and "walk" at 1.5 times speed in
// every other level. Airborne, both bools are false.
// Clip mode: cross-fades the `idle`, `walk` and `run` clips of `mainModel`'s ClipAnimation; there
// walking backwards shows `idle`, and an airborne member shows `run`.
// While the game is paused (time scale 0) nothing changes, so the pose of the last frame stays.
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;
class ClipAnimation;
class GameManager;

class PlayerAnimationC : public Component {
 public:
  bool b_Animator = false;         // true: controller mode; false: clip mode
  float runMaxAnimationSpeed = 1;  // playback speed set on the first frame
  ObjectRef mainModel;             // carries the controller or the clips; empty: this object
  ClipAsset idle, walk, run, die;  // clip mode only

  // Controller mode: the controller's playback speed; clip mode: the speed of the `run` clip.
  void AnimationSpeedSet();
  // Plays `die` on the clips (and writes its log line).
  void AnimPlay();

  void start() override;
  void update() override;

  // Set while a walking slider drives this member's controller (PlayerControl): its bools are the
  // slider's then, and this leaves them alone instead of clearing them every frame.
  void set_slider_driven(bool on) { slider_driven_ = on; }

  static void describe(TypeBuilder<PlayerAnimationC>& t);

 private:
  SceneObject* model() const;
  AnimationController* animator() const;
  ClipAnimation* clips() const;
  void drive_controller(AnimationController& animator, bool on_ground) const;
  const ClipAsset& clip_for(bool on_ground) const;
  bool sprinting() const;
  bool chase_level() const;

  ObjectRef player_;  // carries the mover whose ground contact counts
  float moveVertical_ = 0;
  bool slider_driven_ = false;
  Ref<GameManager> GM_;
};

}  // namespace fd
