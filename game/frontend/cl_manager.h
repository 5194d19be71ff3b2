#pragma once
// The level selection: one button per level, showing its picture up to the stored unlock mark
// SavedLevel and its lock mark (the button's first child) above it. Choosing an unlocked level stores
// it under Level and opens the loader; a locked one clicks, logs "Level is Locked" and says on the
// notice line which day to win first. Locked days show their picture dimmed under the lock; won days
// (below SavedLevel) show their won mark (the button's child named "Won"). SavedLevel 20 (the last
// level won) unlocks all twenty. The back key returns to the main menu, or answers the reset question
// with No while it is up; the reset button asks "Erase all progress?" first, and its Yes runs reset,
// which wipes every stored key and opens the screen afresh.
//
// The button panel's intro animation has no events of its own, so the controller stands in for
// them: AnimOff and TextOn come kIntroSeconds after the first frame, as the intro ends.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"
#include "game/frontend/notice.h"

namespace fd {

class CLManager : public Component {
 public:
  static constexpr float kIntroSeconds = 0.6f;
  static constexpr float kClickVolume = 0.8f;

  std::string levelKey;  // "Level", whatever the scene says (set when the component is created)
  int32_t tempId = 0;    // the level last accepted, for the continue button
  std::vector<PictureAsset> levelIcons;  // per level: the picture of an unlocked button
  Ref<Label> instructions;
  ObjectRef LevelPanel;
  ObjectRef LevelButtonPanel;  // carries the AnimationController of the button panel
  SoundAsset clicksound;
  std::vector<ObjectRef> LevelButtons;  // per level: an Image, and the lock mark as first child
  ObjectRef ContineButton;
  ObjectRef LevelText;
  ObjectRef ResetDialog;  // "Erase all progress?" with Yes (reset) and No (noReset)
  Ref<Notice> NoticeBar;  // says why a locked day did not open

  void LevelSelecter(int level);
  void LevelSelect(int unused);
  void back();
  void reset();
  void askReset();
  void noReset();
  void ButtonClick();
  void AnimOff();
  void TextOn();

  void on_create() override;
  void start() override;
  void update() override;

  static void describe(TypeBuilder<CLManager>& t);

 private:
  void show_buttons();
  bool unlocked(int level) const;
  void open_level(int level);
  // A locked day was chosen: the log line and the notice.
  void locked(int level);
};

}  // namespace fd
