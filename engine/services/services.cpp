/*
 * Adds the ad components to the caller's registry under the same names the ad buttons' bindings
 * use.
 */
#include "engine/services/services.h"

#include "engine/services/ad_creative.h"
#include "engine/services/ad_page.h"

namespace fd {

void register_service_types(TypeRegistry& registry) {
  registry.add<AdPage>("AdPage");
  registry.add<AdCreative>("AdCreative");
}

}  // namespace fd
