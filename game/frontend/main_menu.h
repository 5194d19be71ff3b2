#pragma once
// The main menu: play (loads the scene named by sceneToLoad in the background behind a progress bar),
// the exit dialog, the store links and the progress wipe. The back key opens the exit dialog too,
// but that way neither locks the menu's buttons nor swaps the banner; closing it always does both
// (the ad controller accepts hiding a banner it never showed).
//
// The reset button only asks first ("Erase all progress?"): its Yes runs Reset, its No (or the back
// key) closes the question. A store link that could not be opened says so on the notice line.
#include <string>

#include "engine/scene/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/frontend/notice.h"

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
  ObjectRef ResetDialog;  // "Erase all progress?" with Yes and No
  Ref<Notice> NoticeBar;  // a short line for presses that could not do what they say

  void PlayLevel();
  void ShowExitCanvas();
  void NOExit();
  void YesExit();
  void RateUS();
  void MoreGames();
  void Reset();
  void AskReset();
  void NoReset();

  void start() override;
  void update() override;

  static void describe(TypeBuilder<MainMenu>& t);

 private:
  Routine LoadSequence();
  bool exit_dialog_open() const;
  bool reset_dialog_open() const;
  void open_link(const std::string& url);
  void set_main_interactable(bool on);
  bool loading_ = false;  // a second tap on play must not start a second load
};

}  // namespace fd
