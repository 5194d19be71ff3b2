#pragma once
// An on-screen button of the game's controls ("Jump", "Sprint", "Fire1"; or a key, such as "Escape"
// for an on-screen back button): it holds that virtual button and/or key from the frame a touch
// begins on it until the frame that touch ends, so the game sees the usual pressed, held and released
// edges. The finger may slide off it meanwhile (a thumb on a sprint button drifts). A Button on the
// same object gives it the pressed tint and lets the console's tap reach it; an empty name is unused.
#include <string>

#include "engine/input/touch_control.h"
#include "engine/scene/type_info.h"

namespace fd {

class TouchButton : public TouchControl {
 public:
  std::string button_name;
  std::string key_name;

  void follow(const TouchControlView& view) override;

  static void describe(TypeBuilder<TouchButton>& t);

 private:
  void let_go() override { down_ = false; }

  bool down_ = false;  // as last written
};

}  // namespace fd
