// The promotional banner of the shipped play scene over four won levels in one run: the success
// panel's banner shows the publisher's three apps in turn and its button opens the page of the one
// on screen.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/frontend/success_banner.h"

namespace fd {
namespace {

TEST(PromoBannerOfThePlayScene, FourSuccessesShowTheAppsInTurnAndOpenThePageOnScreen) {
  TypeRegistry types;
  register_all_types(types);
  AssetRegistry assets;
  JsonSceneSource source(types, assets, FD_DEFAULT_ASSET_DIR);
  World world(types, test::with_memory_store());
  world.set_scene_source(&source);
  SuccessBanner::BannerNo = 0;  // a new run of the game

  const char* apps[] = {"puppycare", "littlechefs", "busride", "puppycare"};
  for (const char* app : apps) {
    SCOPED_TRACE(app);
    ASSERT_TRUE(world.store().set(keys::Level, 2));
    ASSERT_TRUE(world.load_scene_now("MainScene"));
    world.frame(1.0f / 60);
    GameManager* gm = world.find_first<GameManager>(true);
    ASSERT_NE(gm, nullptr);
    gm->LevelComplete();
    SceneObject* promo = world.get(gm->PromoBanner);
    ASSERT_NE(promo, nullptr);
    for (int i = 0; i < 20 * 60 && !promo->active_in_hierarchy(); ++i) world.frame(1.0f / 60);
    world.frame(1.0f / 60);  // the banner's first frame
    ASSERT_TRUE(promo->active_in_hierarchy());
    const Image* promo_image = promo->get<Image>();
    ASSERT_NE(promo_image, nullptr);
    EXPECT_EQ(promo_image->sprite.name, std::string("promo_") + app);

    world.app().links().clear();
    promo->get<Button>()->click();
    ASSERT_EQ(world.app().links().requests().size(), 1u);
    EXPECT_EQ(world.app().links().requests()[0].url,
              std::string("market://details?id=com.familydays.") + app + "&referrer=utm_source=hollyhock");
  }
}

}  // namespace
}  // namespace fd
