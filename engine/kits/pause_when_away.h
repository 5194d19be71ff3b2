#pragma once
// Put in a scene that must stand still while the player is away from it: while this is enabled on
// an active object, losing the window's focus or minimising the window holds the game
// (AppState::held: game time stops, sounds pause, controls read as released) until the player is
// back, when everything goes on where it was. Nothing is restarted, and coming back is not the
// app's return from the background (no app-open advertisement because focus came back).
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class PauseWhenAway : public Component {
 public:
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  static void describe(TypeBuilder<PauseWhenAway>&) {}
};

}  // namespace fd
