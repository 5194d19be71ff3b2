#pragma once
// The analytics start-up: on its first frame it starts the analytics layer's dependency check;
// when that answers Available it obtains the default app instance and sets isAnalyticsReady,
// otherwise it clears the flag and writes an error line naming the status. The answer comes on the
// layer's own thread, so the flag is atomic; nothing in the game reads it, and events are logged
// whatever it says (the level controller logs them straight to the layer).
#include <atomic>

#include "engine/scene/type_info.h"

namespace fd {

class Analytics : public Component {
 public:
  static std::atomic<bool> isAnalyticsReady;

  void start() override;

  static void describe(TypeBuilder<Analytics>&) {}
};

}  // namespace fd
