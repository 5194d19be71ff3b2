#pragma once
// The control-layout settings of the play scene: the settings panel lets the player pick one of the
// on-screen control layouts (index = layout number 0..3), stores it under C_Num and shows the
// tutorial panel's picture of that layout until OK.
//
// Choosing a layout shows its control object and hides every other layout's, so two layouts are
// never on screen together. The level controller tells it when the walking controls come and go
// and when the HUD is hidden behind a panel; the chosen layout is on screen only while both are
// on, so a layout chosen while driving waits for the walk. (A layout's object need not sit under
// the HUD's Controls: the slider set is a canvas of its own.)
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
  // The settings panel's close button (and the back key): the panel away without a new layout, the
  // HUD back as the tutorial's OK brings it.
  void SettingClose();

  // The level controller's side. Walking controls on (walking starts, out of the car) or off
  // (driving, dialogues); the HUD shown again after a panel, or hidden behind one. `layout` is its
  // ControlNumber.
  void walking_shown(int32_t layout);
  void walking_hidden();
  void hud_shown(int32_t layout);
  void hud_hidden();

  // The layout's control object on, every other layout's off; an unknown layout shows layout 0.
  void show_layout(int32_t layout) const;
  void hide_layouts() const;

  void start() override;

  static void describe(TypeBuilder<CharacterControls>& t);

 private:
  GameManager* gm();
  SceneObject* control_object(size_t layout) const;

  // The chosen layout is on screen exactly while both hold.
  bool walking_ = false;  // the walking controls belong on screen (whether or not a panel hides them)
  bool hud_ = true;       // no panel hides the HUD
};

}  // namespace fd
