#pragma once
// The splash: a bar that fills in 10 s of game time, then the app-open advertisement and the main
// menu. Both are asked for on every frame once the bar is full, until the scene change takes effect
// (a menu that failed to load is asked for again).
#include "engine/scene/type_info.h"
#include "engine/ui/image.h"

namespace fd {

class LoadingCanvas : public Component {
 public:
  // Share of the bar per scaled second: full after 10 s.
  static constexpr float kFillPerSecond = 0.1f;

  Ref<Image> FillImage;

  void start() override;
  void update() override;

  static void describe(TypeBuilder<LoadingCanvas>& t) { t.field("FillImage", &LoadingCanvas::FillImage); }
};

}  // namespace fd
