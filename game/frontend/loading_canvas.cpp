/*
 * Advances a fill image every frame and, once a frame finds it full, requests the next scene.
 */
#include "game/frontend/loading_canvas.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/services/ad_manager.h"

namespace fd {

void LoadingCanvas::start() {
  if (Image* bar = get(FillImage)) bar->fill_amount = 0;
  world().set_time_scale(1);
}

void LoadingCanvas::update() {
  Image* bar = get(FillImage);
  if (!bar) return;
  if (bar->fill_amount < 1) {
    // A 0.5 s frame adds 0.05; the cap makes the last step land exactly on 1.
    bar->fill_amount = std::min(1.0f, bar->fill_amount + world().time().delta * kFillPerSecond);
    return;
  }
  if (AdManager* ads = AdManager::find(world())) ads->ShowAppOpenAd();
  world().load_scene("MainMenu");
}

}  // namespace fd
