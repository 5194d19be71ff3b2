// The level controller's HUD, control modes, pause, button sounds, full-screen fade and the entry
// points into the cut-scenes.
#include "engine/audio/sound_player.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_manager.h"
#include "game/cutscenes/cut_scene_manager.h"
#include "game/cutscenes/eye_cut_scene.h"
#include "game/frontend/character_controls.h"
#include "game/frontend/settings_panel.h"
#include "game/services/ad_manager.h"

namespace fd {

namespace {

constexpr float kClickVolume = 0.6f;
// Fade: 21 opacity steps of 0.05 each way, one frame each (the wait is shorter than any frame), and
// the screen held covered for 1 s in between; callers move things about 1 s after starting it.
constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeStepWait = 0.005f;
constexpr float kFadeHold = 1.0f;

// The control-layout settings of the scene, which know each layout's control object and keep the
// chosen one on screen while walking; null in a scene without them.
fd::CharacterControls* layouts_of(const World& world) { return world.find_first<fd::CharacterControls>(true); }

}  // namespace

void GameManager::GuiOn() {
  set_active(PlayModeGUI, true);
  set_active(Controls, true);
  if (auto* layouts = layouts_of(world())) layouts->hud_shown(ControlNumber);
}

void GameManager::GuiOff() {
  set_active(PlayModeGUI, false);
  set_active(Controls, false);
  // Not every layout lives under Controls.
  if (auto* layouts = layouts_of(world())) layouts->hud_hidden();
}

void GameManager::CharacterControls() {
  set_active(CharacterGUI, true);
  set_active(Joystick, true);
  if (Canvas* dashboard = get(DashboardCanvas)) dashboard->set_enabled(false);
  // Walking shows the layout the player chose, and only that one.
  if (auto* layouts = layouts_of(world())) layouts->walking_shown(ControlNumber);
}

void GameManager::CharacterControlsOff() {
  set_active(CharacterGUI, false);
  set_active(Joystick, false);
  if (auto* layouts = layouts_of(world())) layouts->walking_hidden();
}

void GameManager::CarControls() {
  set_active(CarGUI, true);
  set_active(Joystick, false);
  set_active(sprint, false);
  set_active(jump, false);
  // Joystick, run and jump belong to the first layout; the other layouts' controls go too.
  if (auto* layouts = layouts_of(world())) layouts->walking_hidden();
  if (Canvas* dashboard = get(DashboardCanvas)) dashboard->set_enabled(true);
  set_map_target(Car);
}

void GameManager::PlayerCar() {
  set_active(CarCamera, true);
  set_active(MainCamera, false);
  if (SceneObject* member = controlled()) member->set_active(false);
  set_map_target(Car);
}

void GameManager::MapOff() { set_active(Map, false); }

void GameManager::PauseMenu() {
  set_popup_active(true);
  set_active(Pause, true);
  if (AdManager* ads = AdManager::find(world())) ads->ShowSettingBanner();
  world().set_time_scale(0);
  ButtonNewClick();
}

void GameManager::Resume() {
  if (AdManager* ads = AdManager::find(world())) ads->HideSettingBanner();
  set_popup_active(false);
  set_active(Pause, false);
  world().set_time_scale(1);
  ButtonNewClick();
}

void GameManager::back_key() {
  if (!world().input().key_went_down("Escape")) return;
  if (SettingsPanel::open_in(world())) return;  // it closes itself
  auto open = [this](ObjectRef panel) {
    const SceneObject* o = get(panel);
    return o && o->active_in_hierarchy();
  };
  auto* layouts = layouts_of(world());
  if (layouts && open(ControlsTutorial)) return layouts->ControlsOk();
  if (layouts && open(Setting)) return layouts->SettingClose();
  if (open(Info)) return InfoOk();
  if (open(Pause)) return Resume();
  // Pause only from play itself: with the HUD's pause button on screen and no other panel up (the
  // instruction panel, a dialogue's or the outcome's) and no outcome under way.
  if (outcome_started() || PlayModeGUI.empty()) return;
  for (ObjectRef part : PlayModeGUI) {
    if (!open(part)) return;
  }
  if (const Canvas* popup = get(PopupCanvas); popup && popup->object().active_in_hierarchy()) return;
  PauseMenu();
}

void GameManager::ButtonClick() {
  if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(Click, kClickVolume);
}

void GameManager::ButtonNewClick() {
  if (auto* player = get_component<SoundPlayer>()) player->play_one_shot(NewClick, kClickVolume);
}

void GameManager::ImageFade() { start_routine(FadeSequence()); }

Routine GameManager::FadeSequence() {
  Image* image = get(f_Image);
  if (!image || !group_of(f_Image)) co_return;
  image->object().set_active(true);
  group_of(f_Image)->alpha = 0;
  for (int i = 0; i < kFadeSteps; ++i) {
    if (CanvasGroup* group = group_of(f_Image)) group->alpha += kFadeStep;
    co_await wait(kFadeStepWait);
  }
  co_await wait(kFadeHold);
  // A sequence of its own, as a second fade started meanwhile runs beside this one.
  start_routine(UnfadeSequence());
}

Routine GameManager::UnfadeSequence() {
  Image* image = get(f_Image);
  if (!image || !group_of(f_Image)) co_return;
  image->object().set_active(true);
  group_of(f_Image)->alpha = 1;
  for (int i = 0; i < kFadeSteps; ++i) {
    if (CanvasGroup* group = group_of(f_Image)) group->alpha -= kFadeStep;
    co_await wait(kFadeStepWait);
  }
  if (Image* end = get(f_Image)) end->object().set_active(false);
}

void GameManager::EyeBlinkCutScene(const std::string& statement, float time) {
  SceneObject* eyes = get(EyeCutScene);
  if (!eyes) return;
  eyes->set_active(true);
  if (auto* blink = eyes->get<fd::EyeCutScene>()) {
    blink->Statement = statement;
    blink->TextTime = time;
  }
}

void GameManager::CutSceneManagement() {
  if (auto* cuts = get_component<CutSceneManager>()) {
    cuts->set_enabled(true);
    cuts->SceneOn();
  }
}

}  // namespace fd
