/*
 * Registers the built-in pictures by name alone, since code draws them, and the two fonts with the
 * path of their file under FD_FONT_DIR.
 */
#include "engine/ui/ui_assets.h"

#include <string>

#include "engine/data/asset_registry.h"
#include "engine/ui/builtin_pictures.h"

namespace fd {

void add_ui_assets(AssetRegistry& assets) {
  for (std::string_view name : builtin_picture_names()) assets.add(AssetKind::Picture, std::string(name));
  for (const char* font : {"DejaVuSans", "DejaVuSans-Bold"}) {
    assets.add(AssetKind::Font, font, std::string(FD_FONT_DIR) + "/" + font + ".ttf");
  }
}

}  // namespace fd
