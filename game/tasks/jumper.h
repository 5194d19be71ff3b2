#pragma once
// A hurdle's trigger volume (level 9): an opponent (tagged "OtherPlayers") running in jumps it
// ("jump_start"); the controlled member (tagged "Player") coming up to it sees the jump hint,
// which goes again 2 s later. Bodies with any other tag pass without effect.
#include "engine/scene/type_info.h"

namespace fd {

class Jumper : public Component {
 public:
  ObjectRef JumpText;  // the jump hint

  static constexpr float kHintSeconds = 2;

  void textOff();

  void on_trigger_enter(SceneObject& other) override;
  static void describe(TypeBuilder<Jumper>& t);
};

}  // namespace fd
