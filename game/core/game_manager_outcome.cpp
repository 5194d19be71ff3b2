// The level controller's end of a level: the success and failure sequences, progress and the
// panels' navigation.
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/core/cl_progress.h"
#include "game/core/game_manager.h"
#include "game/core/level_rules.h"
#include "game/core/store_identity.h"
#include "game/core/store_write.h"
#include "game/core/stored_keys.h"
#include "game/core/t_text.h"
#include "game/core/win_statement.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"

namespace fd {

namespace {

// Success sequence timing, in seconds of scaled time.
constexpr float kOutcomeDelay = 2.0f;
constexpr float kWinPanelHold = 0.5f;
constexpr float kBannerHold = 0.5f;
constexpr float kInterstitialHold = 1.0f;
constexpr float kTypingHold = 3.0f;
constexpr float kEndPanelHold = 1.0f;
constexpr float kEndTextHold = 4.0f;

const LevelRule* rule_of(int32_t level) { return is_story_level(level) ? &kLevelRules[size_t(level)] : nullptr; }

}  // namespace

// A level whose outcome keeps the camera of play (or none) may have switched off the last camera that
// drew the screen: then the outcome camera comes on after all, as a black picture behind the panel
// would look broken.
void GameManager::keep_a_camera_on() {
  if (!current_camera(world())) set_active(SuccessFailCam, true);
}

// The driving buttons stay on after a win at the wheel (the walking ones go with the HUD): pedals
// and wheel showing through the panel's dim read as a game still running. The dashboard's canvas
// (the speed readout) is left as it is.
void GameManager::hide_driving_controls() { set_active(CarGUI, false); }

// A level's own task panels (the fruit test's sheet and title, a match's score) are canvases in its
// zone, drawn beside the outcome panel rather than under it. They go when the outcome panel comes
// up, not at the outcome itself: the task's last line (a wrong answer's) is read in the seconds
// before. Only the canvases are switched off; their objects stay active, so a task's pending steps
// run as before.
void GameManager::hide_level_panels() {
  if (Level < 0 || size_t(Level) >= LevelZones.size()) return;
  const SceneObject* zone = get(LevelZones[size_t(Level)]);
  if (!zone) return;
  for (Canvas* canvas : world().find_all<Canvas>()) {
    for (const SceneObject* o = &canvas->object(); o; o = o->parent()) {
      if (o == zone) {
        canvas->set_enabled(false);
        break;
      }
    }
  }
}

void GameManager::LevelComplete() {
  if (outcome_started_) return;  // the first outcome of the scene wins
  outcome_started_ = true;
  start_routine(SuccessSequence());
}

void GameManager::failLevel() {
  if (outcome_started_) return;
  outcome_started_ = true;
  start_routine(FailSequence());
}

Routine GameManager::SuccessSequence() {
  const LevelRule* rule = rule_of(Level);
  GuiOff();
  write_key(world(), keys::TotalScore, TotalScore);
  if (Image* image = get(CompletedLevelImage)) {
    if (Level >= 0 && size_t(Level) < LevelPics.size()) image->sprite = LevelPics[size_t(Level)];
  }
  set_active(CharacterGUI, false);
  hide_driving_controls();
  set_active(Map, false);
  if (!rule || rule->win_outcome_camera) set_active(SuccessFailCam, true);
  set_active(MainCamera, false);
  keep_a_camera_on();
  if (AdManager* ads = AdManager::find(world())) ads->HideSmallBanner();
  co_await wait(kOutcomeDelay);

  if (SceneObject* win_text = get(WinText)) {
    const auto* statements = get_component<WinStatement>();
    if (auto* typed = win_text->get<T_Text>(); typed && statements && Level >= 0 &&
                                              size_t(Level) < statements->LevelWinStatements.size()) {
      typed->Statement = statements->LevelWinStatements[size_t(Level)];
    }
  }
  set_popup_active(true);
  hide_level_panels();
  if (rule && rule->last) {
    set_active(WinEnd, true);
    co_await wait(kEndPanelHold);
    if (AdManager* ads = AdManager::find(world())) ads->Add1();
    if (Label* end_text = get(WinEndText)) end_text->object().set_active(true);
    co_await wait(kEndTextHold);
    world().set_time_scale(0);
    co_return;
  }
  set_active(Win, true);
  co_await wait(kWinPanelHold);
  set_active(PromoBanner, true);
  if (AdManager* ads = AdManager::find(world())) ads->ShowSuccessBanner();
  co_await wait(kBannerHold);
  if (AdManager* ads = AdManager::find(world())) ads->Add1();
  co_await wait(kInterstitialHold);
  set_active(WinText, true);
  co_await wait(kTypingHold);
  if (rule && rule->win_rate_button) set_active(RateBtnInWin, true);
  world().set_time_scale(0);
}

Routine GameManager::FailSequence() {
  const LevelRule* rule = rule_of(Level);
  if (!rule || rule->fail_outcome_camera) {
    set_active(SuccessFailCam, true);
    set_active(MainCamera, false);
  }
  keep_a_camera_on();
  set_active(CharacterGUI, false);
  hide_driving_controls();
  GuiOff();
  co_await wait(kOutcomeDelay);
  set_popup_active(true);
  hide_level_panels();
  set_active(Loose, true);
  world().set_time_scale(0);
}

// The click comes before the load, the last thing done here: between frames (the console) a load
// replaces the scene at once, this component with it.
void GameManager::leave_for(const char* scene) { world().load_scene(scene); }

void GameManager::NextLevel() {
  log_analytics_event(world(), std::string(kLevelUpEvent) + std::to_string(Level));
  if (auto* progress = get_component<CLProgress>()) progress->UpdateLevel(keys::Level, Level);
  ButtonNewClick();
  leave_for("Loading");
}

void GameManager::Restart() {
  ButtonNewClick();
  leave_for("Loading");
}

void GameManager::Home() {
  if (AdManager* ads = AdManager::find(world())) ads->ShowInterstitial();
  ButtonNewClick();
  leave_for("MainMenu");
}

void GameManager::HomeSuccess() {
  if (AdManager* ads = AdManager::find(world())) ads->ShowInterstitial();
  if (auto* progress = get_component<CLProgress>()) progress->UpdateLevel(keys::Level, Level);
  ButtonNewClick();
  leave_for("MainMenu");
}

void GameManager::rateUs() {
  NoRate();
  world().app().open_link(store_links::own_page(world()));
}

void GameManager::NoRate() {
  set_active(RateUs, false);
  // Over an outcome panel (the success panel's own rate button) the level is over: closing the
  // pop-up canvas and restarting time there would leave a running scene with no panel and no HUD.
  if (outcome_panel_open()) return;
  world().set_time_scale(1);
  set_popup_active(false);
}

bool GameManager::outcome_panel_open() const {
  for (ObjectRef panel : {Win, Loose, WinEnd}) {
    if (SceneObject* o = get(panel); o && o->active_self()) return true;
  }
  return false;
}

// Developer shortcut: holding L wins the level (only with developer keys on).
void GameManager::developer_win() {
  if (world().app().dev_keys() && world().input().key("L")) LevelComplete();
}

void GameManager::update() {
  developer_win();
  back_key();
}
void GameManager::late_update() { developer_win(); }

void GameManager::on_destroy() {
  if (AdManager* ads = AdManager::find(world())) ads->HideSuccessBanner();
}

}  // namespace fd
