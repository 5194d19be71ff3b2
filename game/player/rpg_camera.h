#pragma once
// The walking camera's orbit around the controlled member. In the late step, after every member has
// moved, it turns by the camera-turning axes ("Mouse X" heading, "Mouse Y" pitch, clamped to
// [yMinLimit, yMaxLimit]), turns a member that is being moved to its own heading (so the joystick's
// forward is the camera's forward; not while the member's PlayerMove is off, as in a door's pass), and
// sits `distance` behind the look point `targetHeight` above the member's feet.
//
// Walls, roofs, trees and furniture between the camera and the member do not pull the camera in: the
// camera opens them with its see-through cutaway (engine/render/camera.h), so the member and the room
// around him stay in view. Only a place inside something solid (the member included) is refused: the
// camera then comes in along its orbit to the farthest place where a ball of kClearance metres is
// free, and when its usual side (`targetSide`, over the member's shoulder) is shut all along, as by a
// wall the member walks beside, it moves over to the middle or the other shoulder. These changes
// glide (the distance in at kGlideIn and out at kGlideOut metres per second, the side at kSideGlide
// per second), never jump; only when a glide would leave the lens itself (a ball of kLensClearance)
// inside something does the camera come in at once, as far as that takes. While the member is walked by a door's scripted pass, and for
// kHoldAfterPass seconds after he is handed back, the distance holds where it was (the lens still
// stays out of the walls), so the view keeps still while the player takes the stick again.
//
// The heading is never wrapped: it keeps growing past ±360.
#include "engine/core/quat.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class RPGCamera : public Component {
 public:
  ObjectRef target;          // the member to orbit; set by the level controller
  float targetHeight = 1.2f;   // m, of the look point above the target's origin
  float targetSide = -0.15f;   // m, sideways offset of the camera (negative: to the member's right)
  float distance = 4;          // m, from the look point
  float xSpeed = 250;          // heading degrees per unit of "Mouse X" per frame, times 0.02
  float ySpeed = 120;          // pitch degrees per unit of "Mouse Y" per frame, times 0.02
  float yMinLimit = -10, yMaxLimit = 70;  // degrees of pitch, positive looks down
  float x = 0, y = 0;          // heading and pitch now, degrees; from the camera's own on creation

  static constexpr float kGlideIn = 16;       // m/s the camera comes in, out of something solid
  static constexpr float kGlideOut = 3;       // m/s it goes back out
  static constexpr float kHoldAfterPass = 0.8f;  // s the distance holds after a scripted pass
  static constexpr float kClearance = 0.5f;      // m of free space the camera keeps round itself
  static constexpr float kLensClearance = 0.15f; // m that are never given up (more than the near clip)
  static constexpr float kSideGlide = 0.5f;      // of `targetSide`'s units (m per m of distance) per s
  static constexpr float kSideGain = 0.5f;       // m of distance another side must win to be taken
  static constexpr float kNearest = 1.0f;        // m along the orbit, the closest it comes
  static constexpr float kCutawayRadius = 1.4f;  // m, the see-through cutaway's width at the member
  static constexpr float kCutawayFocus = 0.95f;  // m above the member's feet, the cutaway's focus

  // Brings an angle that went once round (beyond ±360) back by a turn, then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void on_create() override;
  void late_update() override;

  static void describe(TypeBuilder<RPGCamera>& t);

 private:
  // The camera's place at `along` metres out along the orbit, over the shoulder `side`.
  Vec3 place_at(const SceneObject& member, const Quat& rotation, float side, float along) const;
  // The farthest distance up to `limit` (not below kNearest) whose place keeps a ball of `clearance`
  // metres free of anything solid.
  float free_distance(const SceneObject& member, const Quat& rotation, float side, float limit,
                      float clearance) const;
  // Chooses the shoulder to glide to: the usual one unless another lets the camera stand further out.
  void choose_side(const SceneObject& member, const Quat& rotation);
  // Moves shown_distance_ towards `wanted` at the glide speeds, or holds it around a pass.
  void glide(float wanted, bool scripted);
  // Points the camera's cutaway at the member's middle.
  void open_view_to(const SceneObject& member);

  float shown_distance_ = -1;  // m along the orbit now; negative until the first placement
  ObjectRef shown_for_;        // the member it was placed for (a new target is placed at once)
  float hold_left_ = 0;        // s the distance still holds after a pass
  float shown_side_ = 0;       // the side now (targetSide's units), gliding to side_goal_
  float side_goal_ = 0;
};

}  // namespace fd
