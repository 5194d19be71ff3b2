#pragma once
// The loader scene's controller: opens sceneToLoad in the background behind a progress bar. The play
// scene is opened behind the loading banner, which stays up for at least 1 s; the banner goes when
// the loader does (its scene replaced).
#include <string>

#include "engine/scene/type_info.h"

namespace fd {

class LoadingScript : public Component {
 public:
  // The play scene: the one target that is loaded behind the loading banner.
  static constexpr const char* kPlayScene = "MainScene";
  static constexpr float kBannerSeconds = 1.0f;

  ObjectRef loadingObj;     // overlay, removed once the load is done
  ObjectRef loadingFiller;  // carries the bar's Image
  std::string sceneToLoad;

  void start() override;
  void on_destroy() override;

  static void describe(TypeBuilder<LoadingScript>& t) {
    t.field("loadingObj", &LoadingScript::loadingObj)
        .field("loadingFiller", &LoadingScript::loadingFiller)
        .field("sceneToLoad", &LoadingScript::sceneToLoad);
  }

 private:
  Routine LoadSequence();
};

}  // namespace fd
