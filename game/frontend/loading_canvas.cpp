/*
 * Grows the splash bar by each frame's share, with the bar's own fill as the only progress kept,
 * then moves on.
 */
#include "game/frontend/loading_canvas.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "game/core/optional_calls.h"

namespace fd {

void LoadingCanvas::start() {
  if (Image* bar = get(FillImage)) bar->fill_amount = 0;
  // The fill runs on scaled time, so a scale of 0 would hold the bar still.
  world().set_time_scale(1);
}

void LoadingCanvas::update() {
  Image* bar = get(FillImage);
  if (!bar) return;
  if (bar->fill_amount < 1) {
    bar->fill_amount = std::min(1.0f, bar->fill_amount + world().time().delta * kFillPerSecond);
    return;
  }
  call_ads(world(), "ShowAppOpenAd");
  world().load_scene("MainMenu");
}

}  // namespace fd
