#pragma once
// The analytics start-up: on its first frame it starts the analytics layer's dependency check;
// when that answers Available it obtains the default app instance and sets isAnalyticsReady,
// otherwise it clears the flag and reports a problem naming the status. The answer comes on the
// layer's own thread, so the flag is atomic, and the problem is reported from the next step on the
// game's thread (the world's problems are not for other threads). Nothing in the game reads the
// flag, and events are logged whatever it says (the level controller logs them straight to the layer).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/type_info.h"
#include "engine/services/analytics_sdk.h"

namespace fd {

class World;

// Name of the level-up event the analytics layer receives, followed by the level number: the
// layer's own name for it.
inline constexpr std::string_view kLevelUpEvent = kLevelUpEventName;

// Logs an event by name straight to the analytics layer, if the world has one.
bool log_analytics_event(const World& world, const std::string& name);

class Analytics : public Component {
 public:
  static std::atomic<bool> isAnalyticsReady;

  void start() override;
  void update() override;

  static void describe(TypeBuilder<Analytics>&) {}

 private:
  // The status the check failed with, as an int, or -1; shared with the check's thread, which may
  // answer after this component is gone.
  std::shared_ptr<std::atomic<int>> failed_ = std::make_shared<std::atomic<int>>(-1);
};

}  // namespace fd
