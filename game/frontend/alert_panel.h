#pragma once
// A short notice ("Not enough cash") that hides itself givenTime seconds of game time after it is
// shown: each showing of its object starts the countdown on the next frame. A pause (time scale 0)
// holds the countdown.
//
// Hidden early by something else, the panel drops its countdown and is ready again, so its next
// showing counts afresh instead of staying up for good.
#include "engine/scene/type_info.h"

namespace fd {

class AlertPanel : public Component {
 public:
  float givenTime = 2;  // seconds the panel stays up
  bool PanelOn = false; // true while the panel may start a new countdown

  void start() override;
  void update() override;
  void on_disable() override;

  static void describe(TypeBuilder<AlertPanel>& t);

 private:
  Routine Countdown();
};

}  // namespace fd
