/*
 * Carries the result of the dependency check from the layer's thread to the frame loop: a failure
 * is left as an int in a shared atomic slot, which update empties and turns into a problem report.
 * Logging an event uses neither and needs only the layer to be present.
 */
#include "game/services/analytics.h"

#include <string>

#include "engine/scene/world.h"
#include "engine/services/analytics_sdk.h"

namespace fd {

std::atomic<bool> Analytics::isAnalyticsReady{false};

void Analytics::start() {
  AnalyticsSdk* sdk = world().system<AnalyticsSdk>();
  if (!sdk) return;
  // Runs on the layer's thread: it touches only the flag, the layer and the shared answer.
  sdk->check_and_fix_dependencies([sdk, failed = failed_](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      sdk->default_app_instance();
      isAnalyticsReady = true;
      return;
    }
    isAnalyticsReady = false;
    failed->store(int(status));
  });
}

void Analytics::update() {
  // Reading the status and putting -1 back is one atomic step, so a failure is reported once and
  // not on every frame.
  int status = failed_->exchange(-1);
  if (status < 0) return;
  world().problems().report(std::string("could not resolve all analytics dependencies: ") +
                            dependency_status_name(DependencyStatus(status)));
}

bool log_analytics_event(const World& world, const std::string& name) {
  AnalyticsSdk* analytics = world.system<AnalyticsSdk>();
  if (analytics) analytics->log_event(name);
  return analytics != nullptr;
}

}  // namespace fd
