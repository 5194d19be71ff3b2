/*
 * Checks that add_ui_assets registers names with the asset registry, rejects an unknown built-in
 * picture, and gives font paths that Font::load can really open, since a registered path alone
 * would not prove that.
 */
#include "engine/ui/ui_assets.h"

#include <gtest/gtest.h>

#include "engine/data/asset_registry.h"
#include "engine/ui/font.h"

namespace fd {
namespace {

TEST(UiAssets, BuiltinPicturesAndTheSystemFontsAreAssetsScenesMayName) {
  AssetRegistry assets;
  add_ui_assets(assets);
  EXPECT_TRUE(assets.check(AssetKind::Picture, "builtin:lock").is_ok());
  EXPECT_FALSE(assets.check(AssetKind::Picture, "builtin:padlock").is_ok());
  for (const char* font : {"DejaVuSans", "DejaVuSans-Bold"}) {
    const std::string* path = assets.path(AssetKind::Font, font);
    ASSERT_NE(path, nullptr) << font;
    std::string error;
    EXPECT_NE(Font::load(*path, error), nullptr) << font << ": " << error;
  }
}

}  // namespace
}  // namespace fd
