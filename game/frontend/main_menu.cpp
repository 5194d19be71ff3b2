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
  // An open settings panel takes the back key itself.
  if (world().input().key_went_down("Escape") && !exit_dialog_open() && !SettingsPanel::open_in(world())) {
    if (Canvas* dialog = get(ExitCanvas)) dialog->object().set_active(true);
  }
}

bool MainMenu::exit_dialog_open() const {
  const Canvas* dialog = get(ExitCanvas);
  return dialog && dialog->object().active_self();
}

void MainMenu::set_main_interactable(bool on) {
  if (Canvas* canvas = get(MainCanvas)) {
    if (auto* group = canvas->get_component<CanvasGroup>()) group->interactable = on;
  }
}

void MainMenu::PlayLevel() {
  if (loading_) return;
  loading_ = true;
  start_routine(LoadSequence());
}

Routine MainMenu::LoadSequence() {
  if (SceneObject* overlay = get(LoadNext)) overlay->set_active(true);
  LoadOperation load = world().load_scene_async(sceneToLoad);
  while (!load.done()) {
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

void MainMenu::NOExit() {
  if (AdManager* ads = AdManager::find(world())) ads->HideSettingBanner();
  if (Canvas* dialog = get(ExitCanvas)) dialog->object().set_active(false);
  set_main_interactable(true);
}

void MainMenu::YesExit() { world().app().request_quit(); }

void MainMenu::RateUS() { world().app().links().open(store_links::own_page(world())); }

void MainMenu::MoreGames() { world().app().links().open(store_links::publisher_games(world())); }

void MainMenu::Reset() {
  if (Status st = world().store().wipe(); !st) {
    world().problems().report("could not wipe the store: " + st.message());
  }
}

void MainMenu::describe(TypeBuilder<MainMenu>& t) {
  t.field("MainCanvas", &MainMenu::MainCanvas)
      .field("ExitCanvas", &MainMenu::ExitCanvas)
      .field("sceneToLoad", &MainMenu::sceneToLoad)
      .field("loadingFiller", &MainMenu::loadingFiller)
      .field("LoadNext", &MainMenu::LoadNext);
  t.op("PlayLevel", &MainMenu::PlayLevel)
      .op("ShowExitCanvas", &MainMenu::ShowExitCanvas)
      .op("NOExit", &MainMenu::NOExit)
      .op("YesExit", &MainMenu::YesExit)
      .op("RateUS", &MainMenu::RateUS)
      .op("MoreGames", &MainMenu::MoreGames)
      .op("Reset", &MainMenu::Reset);
}

}  // namespace fd
