/*
 * Runs one coroutine from start that loads a scene in the background and copies its progress into
 * an image once per frame, while on_destroy takes the banner down.
 */
#include "game/frontend/loading_script.h"

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "game/frontend/loading_bar.h"
#include "game/services/ad_manager.h"

namespace fd {

void LoadingScript::start() { start_routine(LoadSequence()); }

Routine LoadingScript::LoadSequence() {
  world().set_time_scale(1);
  if (sceneToLoad == kPlayScene) {
    if (AdManager* ads = AdManager::find(world())) ads->ShowLoadingBanner();
    co_await wait(kBannerSeconds);
  }
  // The load begins only after the banner wait, so for the play scene that second comes on top of
  // the loading time.
  LoadOperation load = world().load_scene_async(sceneToLoad);
  for (;;) {
    if (load.done()) {
      // A failed load leaves the loader up with its bar: the world has said why on standard error.
      if (load.failed()) co_return;
      world().log().info("loading is complete");
      if (!loadingObj.is_null()) world().destroy(loadingObj.id);
      co_return;
    }
    if (SceneObject* filler = get(loadingFiller)) {
      if (auto* bar = filler->get<Image>()) bar->fill_amount = shown_progress(load.progress());
    }
    co_await next_frame();
  }
}

// Runs whatever the target was, so the banner is asked to hide even when none was shown.
void LoadingScript::on_destroy() {
  if (AdManager* ads = AdManager::find(world())) ads->HideLoadingBanner();
}

}  // namespace fd
