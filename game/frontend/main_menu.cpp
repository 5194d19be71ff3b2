/*
 * Drives the main menu: the back key, the exit and reset dialogs, the outside links and the
 * background load of the next scene. On a back press, update tries the settings panel, then the
 * reset dialog, then the exit dialog, and stops at the first that applies. ShowExitCanvas and
 * AskReset pair opening a dialog with blocking the main canvas, and NOExit and NoReset undo both.
 * PlayLevel and LoadSequence share loading_, which keeps a second load from starting while one is
 * running.
 */
#include "game/frontend/main_menu.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "game/core/store_identity.h"
#include "game/frontend/loading_bar.h"
#include "game/frontend/settings_panel.h"
#include "game/services/ad_manager.h"

namespace fd {

void MainMenu::start() { world().set_time_scale(1); }

void MainMenu::update() {
  // A press, not a hold: the back key that left the previous screen may still be down on this
  // screen's first frames, and must not open the dialog as well.
  if (!world().input().key_went_down("Escape")) return;
  // An open settings panel takes the back key itself.
  if (SettingsPanel::open_in(world())) return;
  // Back answers the reset question with No, rather than opening a second dialog over it.
  if (reset_dialog_open()) return NoReset();
  if (!exit_dialog_open()) {
    if (Canvas* dialog = get(ExitCanvas)) dialog->object().set_active(true);
  }
}

// A dialog that is unset or gone counts as closed, so the back key goes on to the exit dialog.
bool MainMenu::reset_dialog_open() const {
  const SceneObject* dialog = get(ResetDialog);
  return dialog && dialog->active_self();
}

bool MainMenu::exit_dialog_open() const {
  const Canvas* dialog = get(ExitCanvas);
  return dialog && dialog->object().active_self();
}

// Acts through the CanvasGroup on the main canvas's object; if the canvas or the group is missing,
// the call changes nothing.
void MainMenu::set_main_interactable(bool on) {
  if (Canvas* canvas = get(MainCanvas)) {
    if (auto* group = canvas->get_component<CanvasGroup>()) group->interactable = on;
  }
}

void MainMenu::PlayLevel() {
  // Repeated presses during a load are dropped. The flag is cleared only when the load fails,
  // because a successful one replaces this scene.
  if (loading_) return;
  loading_ = true;
  start_routine(LoadSequence());
}

Routine MainMenu::LoadSequence() {
  if (SceneObject* overlay = get(LoadNext)) overlay->set_active(true);
  LoadOperation load = world().load_scene_async(sceneToLoad);
  while (!load.done()) {
    // The bar is looked up on each frame, and a missing one only skips the drawing while the load
    // goes on. Progress 0.5 shows as half, 0.92 as a full bar.
    if (Image* bar = get(loadingFiller)) bar->fill_amount = shown_progress(load.progress());
    co_await next_frame();
  }
  if (load.failed()) {
    // The world has said why; the menu stays usable.
    if (SceneObject* overlay = get(LoadNext)) overlay->set_active(false);
    loading_ = false;
  }
}

void MainMenu::ShowExitCanvas() {
  if (Canvas* dialog = get(ExitCanvas)) dialog->object().set_active(true);
  set_main_interactable(false);
  if (AdManager* ads = AdManager::find(world())) ads->ShowSettingBanner();
}

// Reverses the three steps of ShowExitCanvas: banner, dialog, then the main canvas's input.
void MainMenu::NOExit() {
  if (AdManager* ads = AdManager::find(world())) ads->HideSettingBanner();
  if (Canvas* dialog = get(ExitCanvas)) dialog->object().set_active(false);
  set_main_interactable(true);
}

void MainMenu::YesExit() { world().app().request_quit(); }

// Both link buttons end here. Any outcome other than Opened puts a message on the notice line, and
// without a NoticeBar the failure passes silently.
void MainMenu::open_link(const std::string& url) {
  if (world().app().links().open(url) == LinkOutcome::Opened) return;
  if (Notice* notice = get(NoticeBar)) notice->Show(kPageNotOpened);
}

void MainMenu::RateUS() { open_link(store_links::own_page(world())); }

void MainMenu::MoreGames() { open_link(store_links::publisher_games(world())); }

void MainMenu::AskReset() {
  if (SceneObject* dialog = get(ResetDialog)) dialog->set_active(true);
  set_main_interactable(false);
}

void MainMenu::NoReset() {
  if (SceneObject* dialog = get(ResetDialog)) dialog->set_active(false);
  set_main_interactable(true);
}

void MainMenu::Reset() {
  // A failed wipe becomes a problem report and nothing more, so the menu keeps running either way.
  if (Status st = world().store().wipe(); !st) {
    world().problems().report("could not wipe the store: " + st.message());
  }
}

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
  t.field("MainCanvas", &MainMenu::MainCanvas)
      .field("ExitCanvas", &MainMenu::ExitCanvas)
      .field("sceneToLoad", &MainMenu::sceneToLoad)
      .field("loadingFiller", &MainMenu::loadingFiller)
      .field("LoadNext", &MainMenu::LoadNext)
      .field("ResetDialog", &MainMenu::ResetDialog)
      .field("NoticeBar", &MainMenu::NoticeBar);
  // Only the button methods get names here; open_link is reached through RateUS and MoreGames, and
  // LoadSequence through PlayLevel.
  t.op("PlayLevel", &MainMenu::PlayLevel)
      .op("ShowExitCanvas", &MainMenu::ShowExitCanvas)
      .op("NOExit", &MainMenu::NOExit)
      .op("YesExit", &MainMenu::YesExit)
      .op("RateUS", &MainMenu::RateUS)
      .op("MoreGames", &MainMenu::MoreGames)
      .op("Reset", &MainMenu::Reset)
      .op("AskReset", &MainMenu::AskReset)
      .op("NoReset", &MainMenu::NoReset);
}

}  // namespace fd
