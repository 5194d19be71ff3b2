#pragma once
// Runs the on-screen controls (touch_control.h) in step 1 of the frame. It reads the touches this
// frame will report (InputState::next_touches) before the input state makes the frame, and each
// control writes from them, so what a finger does shows in the game's axes and buttons in the same
// frame, like the keyboard's keys. It takes the interface's layout from the UiSystem, so add both:
//
//   world.add_system<UiSystem>(world, textures);
//   world.add_system<TouchControlSystem>();
//
// Which control gets a touch: when a touch begins, the top-most control (in the interface's drawing
// order) whose element contains the point takes it, provided the interface's top-most touch target
// there is that control's own object, one of its descendants, or nothing at all. So a joystick with a
// picture takes touches on its picture, a look area without one takes those that fall on empty
// screen, and a touch that begins on a panel or a button of the game goes to no control. A control
// holds one touch at a time, until the touch ends or the control leaves the screen (inactive, under a
// disabled canvas, made non-interactable or see-through by a canvas group, or a Button on it that is
// not interactable); that touch then belongs to no control until it ends.
#include <utility>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/world.h"

namespace fd {

class TouchControl;
struct UiLayout;

class TouchControlSystem : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::TouchControls;
  void begin_frame(World& world) override;

  // Enabled controls join and disabled ones leave (TouchControl does both).
  void join(TouchControl& control);
  void leave(TouchControl& control);

 private:
  ComponentId holder(int touch_id) const;  // null for none
  ComponentId taker(const World& world, const UiLayout& layout, const Touch& touch) const;
  bool holds_any(ComponentId control) const;

  std::vector<ComponentId> controls_;                 // enabled controls, in the order they joined
  std::vector<std::pair<int, ComponentId>> holds_;  // touch id -> the control holding it
};

}  // namespace fd
