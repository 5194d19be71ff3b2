#include "game/services/analytics.h"

#include <iostream>
#include <string>

#include "engine/scene/world.h"

namespace fd {

std::atomic<bool> Analytics::isAnalyticsReady{false};

void Analytics::start() {
  AnalyticsSdk* sdk = world().system<AnalyticsSdk>();
  if (!sdk) return;
  // Runs on the layer's thread: it touches only the flag, the layer and the error stream.
  sdk->check_and_fix_dependencies([sdk](DependencyStatus status) {
    if (status == DependencyStatus::Available) {
      sdk->default_app_instance();
      isAnalyticsReady = true;
      return;
    }
    isAnalyticsReady = false;
    std::cerr << (std::string("familydays: could not resolve all analytics dependencies: ") +
                  dependency_status_name(status) + "\n");
  });
}

bool log_analytics_event(const World& world, const std::string& name) {
  AnalyticsSdk* analytics = world.system<AnalyticsSdk>();
  if (analytics) analytics->log_event(name);
  return analytics != nullptr;
}

}  // namespace fd
