/*
 * Puts three service components into the given registry, each under the same name as its C++
 * class.
 */
#include "game/services/services_types.h"

#include "game/services/ad_manager.h"
#include "game/services/ads_units.h"
#include "game/services/analytics.h"

namespace fd {

void register_services_types(TypeRegistry& registry) {
  registry.add<AdManager>("AdManager");
  registry.add<AdsUnits>("AdsUnits");
  registry.add<Analytics>("Analytics");
}

}  // namespace fd
