#include "game/core/store_identity.h"

#include "engine/scene/link_check.h"
#include "engine/scene/world.h"

namespace fd {

void StoreIdentity::describe(TypeBuilder<StoreIdentity>& t) {
  t.field("PackageId", &StoreIdentity::PackageId).field("Publisher", &StoreIdentity::Publisher);
}

namespace store_links {

StoreNames identity(const World& world) {
  StoreNames out;
  if (const StoreIdentity* found = world.find_first<StoreIdentity>(true)) {
    out.package_id = found->PackageId;
    out.publisher = found->Publisher;
  }
  return out;
}

// Names come from scene data and may hold anything: each goes in as one encoded value.
std::string own_page(const World& world) {
  return "market://details?id=" + percent_encode(identity(world).package_id);
}

std::string publisher_games(const World& world) {
  return "market://search?q=pub:" + percent_encode(identity(world).publisher, true);
}

}  // namespace store_links
}  // namespace fd
