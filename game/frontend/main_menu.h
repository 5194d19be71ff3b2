#pragma once
// The main menu: play (loads the scene named by sceneToLoad in the background behind a progress bar),
// the exit dialog, the store links and the progress wipe. The back key opens the exit dialog too,
// but that way neither locks the menu's buttons nor swaps the banner; closing it always does both
// (the ad controller accepts hiding a banner it never showed).
#include <string>

#include "engine/scene/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace fd {

class MainMenu : public Component {
 public:
  // The menu's buttons; the canvas group on its object locks them while the dialog opened by its
  // button is up.
  Ref<Canvas> MainCanvas;
  Ref<Canvas> ExitCanvas;  // the exit dialog: shown and hidden with its object
  std::string sceneToLoad;
  Ref<Image> loadingFiller;
  ObjectRef LoadNext;  // overlay shown while the next scene loads

  void PlayLevel();
  void ShowExitCanvas();
  void NOExit();
  void YesExit();
  void RateUS();
  void MoreGames();
  void Reset();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<MainMenu>& t);

 private:
  Routine LoadSequence();
  bool exit_dialog_open() const;
  void set_main_interactable(bool on);
  bool loading_ = false;  // a second tap on play must not start a second load
};

}  // namespace fd
