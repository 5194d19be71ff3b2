#pragma once
// The game's identity on the store, as scene data: its own package identifier and the publisher's
// name. The rate buttons, the menu's "more games" and the ad controller build their links from the
// first one in the scene (the ad services object that every starting scene carries holds it, and it
// is kept across scenes). Without one in the scene the defaults below stand.
#include <string>

#include "engine/scene/type_info.h"

namespace fd {

class World;

// What the links are made of.
struct StoreNames {
  std::string package_id = "com.familydays.game";
  std::string publisher = "Family Days Studio";
};

class StoreIdentity : public Component {
 public:
  std::string PackageId = StoreNames{}.package_id;
  std::string Publisher = StoreNames{}.publisher;

  static void describe(TypeBuilder<StoreIdentity>& t);
};

namespace store_links {

// The identity in the scene, or the defaults.
StoreNames identity(const World& world);
// The game's own store page.
std::string own_page(const World& world);
// Every game of the publisher; the store's search writes the name's spaces as '+'.
std::string publisher_games(const World& world);

}  // namespace store_links
}  // namespace fd
