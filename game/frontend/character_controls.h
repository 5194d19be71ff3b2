#pragma once
// The control-layout settings of the play scene: the settings panel lets the player pick one of the
// on-screen control layouts (index = layout number 0..3), stores it under C_Num and shows the
// tutorial panel's picture of that layout until OK.
//
// Choosing a layout shows its control object and hides every other layout's, so two layouts are
// never on screen together; chosen while driving, it waits for the walk. The level controller shows the stored layout when walking starts
// (show_layout) and hides them all for driving and dialogues (hide_layouts).
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"
#include "game/frontend/player_controls.h"

namespace fd {

class GameManager;

class CharacterControls : public Component {
 public:
  std::vector<PlayerControls> Controls;  // one per layout
  Ref<GameManager> GM;                   // the scene's level controller, found on the first frame

  // The HUD's settings button: the settings panel over the hidden HUD.
  void SettingPopUp();
  // A layout button of the settings panel (0..3): store and show that layout, then its tutorial.
  void ControlsChange(int ControlValue);
  // The tutorial's OK: panels away, HUD back.
  void ControlsOk();

  // The layout's control object on, every other layout's off; an unknown layout shows layout 0.
  void show_layout(int32_t layout) const;
  void hide_layouts() const;

  void start() override;

  static void describe(TypeBuilder<CharacterControls>& t);

 private:
  GameManager* gm();
  SceneObject* control_object(size_t layout) const;
};

}  // namespace fd
