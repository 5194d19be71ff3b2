#pragma once
// The walking slider of a slider control layout, with the W and S keys: sets the bools of
// `CurrentPlayer`'s animation controller directly, whose clips then walk the member: while the
// slider drives (its layout on screen) that controller's root motion is on, and it goes off again
// with the layout, so the joystick's own walking is never added to the clips'. Without a
// `CurrentPlayer` it drives the level controller's controlled member (the mother in level 12).
// The slider's upper half walks forward (at 1.6 times speed while the run toggle is on), its lower
// half walks back, its centre (exactly 0.5) leaves everything as it is. It runs in the late step so
// that it wins over the bools the walking animation set in the ordinary step.
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"

namespace fd {

class AnimationController;

class PlayerControl : public Component {
 public:
  ObjectRef CurrentPlayer;  // the member whose animation controller is driven; none: the controlled one

  // Flips the level controller's run toggle. Bound to a HUD button.
  void RunFast();
  // Does nothing; other components call it on the walking slider.
  void abc();

  void late_update() override;
  void on_disable() override;

  static void describe(TypeBuilder<PlayerControl>& t);

 private:
  void apply_slider(AnimationController& animator) const;
  void apply_keys(AnimationController& animator) const;
  SceneObject* driven() const;
  ObjectRef rooted_;  // the member whose root motion this switched on
};

}  // namespace fd
