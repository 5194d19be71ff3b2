#pragma once
// The play scene's level controller, its single hub. On its first frame it opens the level stored
// under `Level`: shows the level's zone and objects, dresses and places the family, picks the
// controlled member and (for most levels) types the instruction panel; OK starts play. It owns the
// HUD and its walking and driving control sets, pause, the full-screen fade and the button sounds,
// and the end of a level: the success or failure sequence, its panel, progress and navigation.
//
// Every other play-scene component reads its fields and calls its operations by these names.
// A stored level outside 0..19 (after the last level, or a damaged store) opens the level selection
// instead. The first outcome of a scene wins: a later LevelComplete or failLevel is ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace fd {

class CanvasGroup;

// Objects made active when a level starts.
struct Enables {
  std::vector<ObjectRef> Enable;  // null entries are skipped
  static void describe(RecordBuilder<Enables>& r) { r.field("Enable", &Enables::Enable); }
};

// Objects made active when play starts.
struct StartOkEnables {
  std::vector<ObjectRef> Enable;  // null entries are skipped
  static void describe(RecordBuilder<StartOkEnables>& r) { r.field("Enable", &StartOkEnables::Enable); }
};

class GameManager : public Component {
 public:
  // Toggled by the run button, read by locomotion; false from the first frame of every play scene.
  static bool Run;

  // ---- per level (one entry for each level 0..19) ----
  std::vector<Enables> EnableObjects;
  std::vector<StartOkEnables> StartOkEnableObjects;
  std::vector<ObjectRef> levelPosition;  // the controlled member's start pose
  std::vector<ObjectRef> LevelZones;
  std::vector<PictureAsset> LevelPics;   // shown on the success panel

  // ---- the family, cameras and car ----
  std::vector<ObjectRef> Player;  // indexed by the selected player index
  ObjectRef Father, Mother, Son, Daughter;
  ObjectRef MainCamera, CarCamera, SuccessFailCam;
  ObjectRef Car;
  ObjectRef Cat;
  std::vector<MaterialAsset> CatMat;  // indexed by the stored CatTex
  ObjectRef References;               // carries the dialogue box
  ObjectRef EyeCutScene;
  ObjectRef LevelNineRace;
  ObjectRef TutorialPanel;
  ObjectRef PlayerControl;

  // ---- HUD ----
  ObjectRef Controls;
  std::vector<ObjectRef> PlayModeGUI, CarGUI, CharacterGUI;
  ObjectRef Joystick, sprint, jump;
  ObjectRef CarInButton;
  ObjectRef Map;
  Ref<Canvas> DashboardCanvas;
  Ref<Label> ScoreText;
  Ref<Image> f_Image;    // full-screen fade; opacity through the canvas group on its object
  Ref<Image> StartView;  // start picture; opacity through the canvas group on its object

  // ---- pop-up panels ----
  Ref<Canvas> PopupCanvas;
  ObjectRef Instruction, Win, Loose, RateUs, Pause, Info, WinEnd, Setting, ControlsTutorial;
  Ref<Label> StatementText, InfoText, WinEndText;
  ObjectRef OkButton;
  ObjectRef WinText;  // carries the typed text of the success statement
  ObjectRef RateBtnInWin, PromoBanner;
  Ref<Image> CompletedLevelImage;

  SoundAsset Click, NewClick;

  // ---- set on the first frame ----
  int32_t Level = 0;
  int32_t ControlNumber = 0;
  int32_t TotalScore = 0;

  // ---- start and play ----
  void LevelRequirement();
  void LevelPositions();
  void LevelInstructions();
  void StartOk();
  void LevelInfo();
  void InfoOk();
  void LetsView();

  // ---- outcome and navigation ----
  void LevelComplete();
  void failLevel();
  void NextLevel();
  void Restart();
  void Home();
  void HomeSuccess();
  // Both close the rate panel and restart time, except over an outcome panel, which stays up with
  // time stopped. rateUs also opens the game's store page.
  void rateUs();
  void NoRate();

  // ---- HUD, control modes, pause, sounds, fades ----
  void GuiOn();
  void GuiOff();
  void CharacterControls();
  void CharacterControlsOff();
  void CarControls();
  void PlayerCar();
  void MapOff();
  void PauseMenu();
  void Resume();
  void ButtonClick();
  void ButtonNewClick();
  void ImageFade();
  void EyeBlinkCutScene(const std::string& statement, float time);
  void CutSceneManagement();

  // The controlled member: Player[selected player index], or null when the list has no such entry.
  SceneObject* controlled() const;
  // Whether an outcome sequence has started in this scene.
  bool outcome_started() const { return outcome_started_; }

  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;

  static void describe(TypeBuilder<GameManager>& t);

 private:
  Routine InstructionSequence();
  Routine StartViewFade();
  Routine SuccessSequence();
  Routine FailSequence();
  Routine FadeSequence();
  Routine UnfadeSequence();

  void dress(int32_t father, int32_t mother, int32_t son, int32_t daughter);
  void set_map_target(ObjectRef target) const;
  void check_level_lists() const;
  void developer_win();
  // The back key (Escape): closes the open settings, layout, info or pause panel, else pauses play.
  void back_key();
  CanvasGroup* group_of(Ref<Image> image) const;
  void set_popup_active(bool active) const;
  // Turns the outcome camera on when no camera draws the screen any more.
  void keep_a_camera_on();
  // Hides what play leaves on screen that an outcome panel does not cover (see the outcome file).
  void hide_driving_controls();
  void hide_level_panels();
  bool outcome_panel_open() const;
  void leave_for(const char* scene);

  bool outcome_started_ = false;
};

}  // namespace fd
