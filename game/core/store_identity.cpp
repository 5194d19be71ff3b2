/*
 * Builds the store links from the first StoreIdentity in the scene, or from the StoreNames
 * defaults. Both link functions look the identity up anew at each call, so a changed field shows
 * in the next link.
 */
#include "game/core/store_identity.h"

#include <algorithm>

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

std::string own_page(const World& world) { return "market://details?id=" + identity(world).package_id; }

std::string publisher_games(const World& world) {
  std::string name = identity(world).publisher;
  // Only spaces are replaced: "My Own Games" gives "My+Own+Games", and other characters go into
  // the link as they stand.
  std::replace(name.begin(), name.end(), ' ', '+');
  return "market://search?q=pub:" + name;
}

}  // namespace store_links
}  // namespace fd
