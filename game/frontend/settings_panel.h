#pragma once
// The settings panel, opened from the main menu and from the pause panel: music and sound volume
// (sliders, heard as they move), fullscreen or window, the render scale (automatic or fixed), vsync,
// and the keys for moving, jumping, sprinting, using and going back. A key is moved by pressing its
// button and then the new key; a key that two actions share is shown in red beside both, and "Reset
// keys" brings the defaults back. Every change is applied at once (the app's settings) and stored.
//
//   Panel            the panel's object, shown by Open and hidden by Close (or the back key)
//   MusicSlider      0..1 slider for the music volume; its change binding calls MusicChanged
//   SoundSlider      the same for sounds; SoundChanged
//   FullscreenText   label of the fullscreen button ("Fullscreen" / "Window")
//   VsyncText        label of the vsync button ("Vsync on" / "Vsync off")
//   ScaleText        label of the render-scale button ("Render scale: auto" / "75 %")
//   KeyTexts         a label per key action, in the order of KeyAction
//   Notice           one line under the keys: "Press a key for Jump", a conflict, or empty
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/sound_player.h"
#include "engine/scene/player_settings.h"
#include "engine/scene/type_info.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

namespace fd {

class SettingsPanel : public Component {
 public:
  ObjectRef Panel;
  Ref<Slider> MusicSlider;
  Ref<Slider> SoundSlider;
  Ref<Label> FullscreenText;
  Ref<Label> VsyncText;
  Ref<Label> ScaleText;
  std::vector<Ref<Label>> KeyTexts;
  Ref<Label> Notice;
  SoundAsset TestSound;  // played as the sound slider moves, so the player hears the new level

  void start() override;
  void update() override;

  void Open();
  void Close();
  void MusicChanged();
  void SoundChanged();
  void ToggleFullscreen();
  void ToggleVsync();
  void NextRenderScale();
  // Waits for the next key pressed, which becomes the key of that action (KeyAction's order).
  void Rebind(int action);
  void ResetKeys();

  bool waiting_for_key() const { return waiting_.has_value(); }
  // Whether a settings panel is up in `world`: the screens under it leave the back key to it.
  static bool open_in(const World& world);

  static void describe(TypeBuilder<SettingsPanel>& t);

 private:
  void change(const PlayerSettings& next);
  void show(const PlayerSettings& s);

  std::optional<KeyAction> waiting_;
  double last_test_sound_ = -1;
  uint64_t back_closed_frame_ = 0;  // the frame the back key closed the panel or ended a key choice
};

}  // namespace fd
