#pragma once
// The walking camera's orbit around the controlled member. In the late step, after every member has
// moved, it turns by the camera-turning axes ("Mouse X" heading, "Mouse Y" pitch, clamped to
// [yMinLimit, yMaxLimit]), turns a member that is being moved to its own heading (so the joystick's
// forward is the camera's forward; not while the member's PlayerMove is off, as in a door's pass), and sits `distance` behind the look point `targetHeight` above
// the member's feet. A body tagged "Wall" between the look point and that place pulls the camera
// in front of it; bodies with any other tag do not. A "Wall" between the member's legs and that place
// (the camera looking down over it) brings the camera in along its orbit, so that no wall stands
// between it and the whole member.
//
// The distance those walls ask for is not taken at once: the camera glides to it (in at kGlideIn,
// out at kGlideOut metres per second), so a wall coming between never makes the view jump. While the
// member is walked by a door's scripted pass, and for kHoldAfterPass seconds after he is handed back,
// the distance holds where it was: the pass ends with a wall right behind him, and the view stays
// still while the player takes the stick again.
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

  static constexpr float kGlideIn = 8;        // m/s the camera comes in towards a wall
  static constexpr float kGlideOut = 3;       // m/s it goes back out
  static constexpr float kHoldAfterPass = 0.8f;  // s the distance holds after a scripted pass

  // Brings an angle that went once round (beyond ±360) back by a turn, then clamps it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  void on_create() override;
  void late_update() override;

  static void describe(TypeBuilder<RPGCamera>& t);

 private:
  // The orbit distance this frame, m: `distance`, or less when a wall would hide the member's legs.
  float visible_distance(const SceneObject& member, const Quat& rotation) const;
  // The distance the walls allow this frame, m along the orbit (`distance` with nothing in the way).
  float wanted_distance(const SceneObject& member, const Quat& rotation) const;
  // Moves shown_distance_ towards `wanted` at the glide speeds, or holds it around a pass.
  void glide(float wanted, bool scripted);

  float shown_distance_ = -1;  // m along the orbit now; negative until the first placement
  ObjectRef shown_for_;        // the member it was placed for (a new target is placed at once)
  float hold_left_ = 0;        // s the distance still holds after a pass
};

}  // namespace fd
