#pragma once
// The services module. Application services: the ad SDK and its local ad network, the analytics SDK
// and its file sink, link handling on the desktop, reachability.
//
// Public headers: ad_creative.h, ad_page.h, ad_sdk.h, ads_console.h, analytics_console.h,
//   analytics_sdk.h, file_analytics.h, link_console.h, link_opener.h, local_ad_network.h,
//   program_launch.h, reachability.h.
// Components: AdPage, AdCreative.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_service_types(TypeRegistry& registry);

}  // namespace fd
