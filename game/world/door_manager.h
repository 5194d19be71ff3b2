#pragma once
// The scene's one door manager: it owns the open-door button and runs the scripted pass through
// whichever door the member stands at (the door volumes point it at their door while the member
// stands in them). The button's OpenDoorProccess takes the controls away, lines the member up at
// the door's mark, swings the leaf open and, after PlayerWalk at 0.6 s, lets the walk animation's
// root motion carry the member through; CloseDoor at 2 s shuts the leaf and hands the controls
// back, with the camera's turning speed at 120. Both steps are delayed calls of scaled game time,
// so a pause holds the pass.
//
// Beyond the bare steps, so that a pass looks right:
// - The member glides onto the mark over kLineUpSeconds instead of jumping there in one frame (the
//   camera, which follows him, would jump with him); the walk still starts at 0.6 s.
// - The doorway's blocker (door_leaf.h) is off while the pass walks the member through.
// - While a pass runs no door volume points the manager at another door or shows the button: the
//   member walks into the volume on the door's far side during the pass, and that door would
//   otherwise take over the pass's closing (its box left off, its leaf left open).
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;
class DoorVolume;
class GameManager;

class DoorManager : public Component {
 public:
  ObjectRef outsideDoorOpenButton;  // shown while the member stands in a door's volume
  ObjectRef Player;                 // the member to move; written by the door volumes
  ObjectRef DoorOpenPosition;       // the mark the member lines up at; written by the door volumes
  Ref<AnimationController> DoorAnim;  // the leaf; written by the door volumes
  ObjectRef DoorCollider;           // the door volume's own object; written by the door volumes
  Ref<GameManager> GM;              // found on the first frame

  // The button's handler: starts the pass through the door the manager points at.
  void OpenDoorProccess();
  // Step at 0.6 s: the member's walk starts.
  void PlayerWalk();
  // Step at 2 s: the leaf shuts and the controls come back.
  void CloseDoor();

  // A pass runs (from OpenDoorProccess to CloseDoor).
  bool passing() const { return passing_; }

  void start() override;
  void update() override;

  static void describe(TypeBuilder<DoorManager>& t);

  static constexpr float kWalkDelay = 0.6f;   // s from the button to the walk
  static constexpr float kCloseDelay = 2.0f;  // s from the button to the end of the pass
  static constexpr float kLineUpSeconds = 0.3f;

 private:
  DoorVolume* door() const;  // the door component on DoorCollider, if any

  bool passing_ = false;
  ObjectRef lining_up_;  // the member gliding onto the mark
  float line_up_time_ = 0;
  Vec3 line_up_from_, line_up_to_;
  Quat turn_from_, turn_to_;
};

}  // namespace fd
