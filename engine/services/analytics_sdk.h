#pragma once
// What the game asks of an analytics service: a dependency check that answers later (possibly on
// another thread), the default app instance, logging an event by name, and the service's own name
// for the level-up event. The game finds it with world.system<AnalyticsSdk>().
#include <functional>
#include <string_view>

#include "engine/scene/world.h"

namespace fd {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdating, UnavailableOther };
// "Available", "UnavailablePermission", ...
const char* dependency_status_name(DependencyStatus status);

// The layer's predefined level-up event name; the game appends the level number to it.
inline constexpr std::string_view kLevelUpEventName = "level_up";

class AnalyticsSdk : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Analytics;
  // Starts the check; `done` runs once with its result, on a thread of the layer's own.
  virtual void check_and_fix_dependencies(std::function<void(DependencyStatus)> done) = 0;
  // Obtaining the default instance completes the set-up. Callable from any thread.
  virtual void default_app_instance() = 0;
  // Queues the event for the service; nothing is reported back.
  virtual void log_event(std::string_view name) = 0;
  virtual std::string_view level_up_event_name() const = 0;
};

}  // namespace fd
