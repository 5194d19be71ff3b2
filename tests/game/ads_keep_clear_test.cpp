// The scenes as shipped, with the local ad network online: in windows from 4:3 and square to 21:9,
// no button a player can reach and no panel on screen lies under the small banner or the success
// rectangle: in play, paused, won and lost, under the menu's exit question and in the loader.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/draw/texture_bank.h"
#include "engine/input/touch_control_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"
#include "engine/services/ad_page.h"
#include "engine/services/local_ad_network.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"
#include "game/frontend/character_controls.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/settings_panel.h"
#include "game/services/ad_manager.h"

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60;

struct Window {
  int width, height;
};
constexpr Window kWindows[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1024, 768}, {800, 600},
                               {1080, 1080}, {2560, 1080}, {3440, 1440}, {1280, 800}};

bool overlaps(const RectF& a, const RectF& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
bool covers(const RectF& outer, const RectF& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.right() >= inner.right() && outer.bottom() >= inner.bottom();
}
std::string text_of(const RectF& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
  return s.str();
}

bool stretched(const UiNode& n) {
  const UiRect* r = n.object->get<UiRect>();
  return !r || r->anchor_min.x != r->anchor_max.x || r->anchor_min.y != r->anchor_max.y;
}
// Whether the node is a canvas or lies on one through elements stretched over it: what stands on
// it is a card of its own (a panel, the money box), not a part of another card.
bool on_screen_holder(const UiLayout& layout, int node) {
  for (; node >= 0; node = layout.nodes[size_t(node)].parent) {
    const UiNode& n = layout.nodes[size_t(node)];
    if (n.parent < 0) return true;
    if (!stretched(n)) return false;
  }
  return false;
}

class AdsKeepClear : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    add_ui_assets(assets_);
    ASSERT_TRUE(assets_.scan(FD_GENERATED_ASSET_DIR));
    source_ = std::make_unique<JsonSceneSource>(types_, assets_, FD_DEFAULT_ASSET_DIR);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    world_->problems().set_sink({});
    world_->add_system<PhysicsWorld>();
    ui_ = &world_->add_system<UiSystem>(*world_, textures_);
    world_->add_system<TouchControlSystem>();
    LocalAdNetworkOptions ads;
    ads.fail_rate = 0;  // every banner filled
    world_->add_system<LocalAdNetwork>(*world_, ads);
    world_->app().set_online(true);
    world_->set_scene_source(source_.get());
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kFrame);
  }
  bool active(ObjectRef ref) const {
    SceneObject* o = world_->get(ref);
    return o && o->active_in_hierarchy();
  }
  // Closes a full-screen page (the win's interstitial), as its close button does.
  void close_pages() {
    for (int i = 0; i < 10 && world_->app().covered(); ++i) {
      if (AdPage* page = world_->find_first<AdPage>(false)) page->Close();
      frames(2);
    }
    ASSERT_FALSE(world_->app().covered());
  }

  // A front-end scene, once the ad network has started and filled its banners.
  void open_scene(const char* name) {
    Status st = world_->load_scene_now(name);
    ASSERT_TRUE(st) << st.message();
    frames(60);
  }

  void start(int level) {
    ASSERT_TRUE(world_->store().set(keys::Level, level));
    Status st = world_->load_scene_now("MainScene");
    ASSERT_TRUE(st) << st.message();
    gm_ = world_->find_first<GameManager>(true);
    ASSERT_NE(gm_, nullptr);
    for (int i = 0; i < 20 * 60 && !active(gm_->OkButton); ++i) frames(1);
    ASSERT_TRUE(active(gm_->OkButton));
    // The loader shows the small banner as it hands over to the play scene.
    AdManager* ads = AdManager::find(*world_);
    ASSERT_NE(ads, nullptr);
    ads->ShowSmallBanner();
    frames(2);
  }
  void play() {
    gm_->StartOk();
    frames(30);
  }

  // Every window size: the ads on screen, and what a player reaches or sees, never overlap.
  void expect_clear(const char* state) {
    for (const Window& w : kWindows) {
      ui_->set_screen_size(w.width, w.height);
      UiLayout layout = ui_->layout();
      // The ad network's canvas draws last, above all of the game's.
      size_t ads_from = layout.nodes.size();
      for (size_t i = 0; i < layout.nodes.size(); ++i) {
        if (layout.nodes[i].parent < 0 && layout.nodes[i].object->name() == "AdNetwork") ads_from = i;
      }
      ASSERT_LT(ads_from, layout.nodes.size()) << "no ad canvas";
      std::vector<RectF> ads;
      for (size_t i = ads_from + 1; i < layout.nodes.size(); ++i) {
        const UiNode& n = layout.nodes[i];
        if (n.parent == int(ads_from) && n.object->name().starts_with("Banner")) ads.push_back(n.rect);
      }
      ASSERT_FALSE(ads.empty()) << state << ": no banner on screen";
      // The game's own interface as it would be without the ads over it.
      UiLayout game = layout;
      game.nodes.resize(ads_from);
      for (size_t i = 0; i < game.nodes.size(); ++i) {
        const UiNode& n = game.nodes[i];
        bool reachable = false;
        if (n.button && n.button->interactable && n.interactable) {
          reachable = hit_test(game, n.rect.centre_x(), n.rect.centre_y()).control == n.object->id();
        }
        bool panel = false;
        // A card is a picture holding content (text, buttons); a lone picture is decoration.
        bool holds = i + 1 < game.nodes.size() && game.nodes[i + 1].parent == int(i);
        if (n.image && n.image->color.a > 0 && holds && !stretched(n) && on_screen_holder(game, n.parent)) {
          // A card under a dimming screen of a canvas above is out of play.
          panel = true;
          for (size_t j = i + 1; j < game.nodes.size() && panel; ++j) {
            if (game.nodes[j].touch_target() && covers(game.nodes[j].rect, n.rect) && game.nodes[j].rect.w >= n.rect.w * 1.5f) panel = false;
          }
        }
        if (!reachable && !panel) continue;
        for (const RectF& ad : ads) {
          EXPECT_FALSE(overlaps(n.rect, ad))
              << state << ", " << w.width << " x " << w.height << ": " << n.object->name() << " " << text_of(n.rect)
              << " under the ad at " << text_of(ad);
        }
      }
    }
    ui_->set_screen_size(1280, 720);
  }

  TypeRegistry types_;
  AssetRegistry assets_;
  TextureBank textures_;
  std::unique_ptr<JsonSceneSource> source_;
  std::unique_ptr<World> world_;
  UiSystem* ui_ = nullptr;
  GameManager* gm_ = nullptr;
};

TEST_F(AdsKeepClear, ButtonsAndPanelsKeepClearOfTheBannersInPlayPausedWonAndLostAtEveryWindowShape) {
  start(4);
  expect_clear("the instruction");
  play();
  expect_clear("in play");

  gm_->PauseMenu();
  frames(30);
  ASSERT_TRUE(active(gm_->Pause));
  expect_clear("paused");
  SettingsPanel* settings = world_->find_first<SettingsPanel>(true);
  ASSERT_NE(settings, nullptr);
  settings->Open();
  frames(30);
  expect_clear("the settings over the pause");
  settings->Close();
  gm_->Resume();
  frames(2);
  CharacterControls* controls = world_->find_first<CharacterControls>(true);
  ASSERT_NE(controls, nullptr);
  controls->SettingPopUp();
  frames(30);
  ASSERT_TRUE(active(gm_->Setting));
  expect_clear("the control layouts");
  controls->SettingClose();
  frames(2);

  gm_->LevelComplete();
  SceneObject* next = world_->get(gm_->Win) ? world_->get(gm_->Win)->find_child("NextButton") : nullptr;
  ASSERT_NE(next, nullptr);
  for (int i = 0; i < 20 * 60 && !next->active_in_hierarchy(); ++i) frames(1);
  ASSERT_TRUE(next->active_in_hierarchy());
  frames(120);  // the card's pop-in and the promotional strip
  close_pages();
  expect_clear("won");
}

TEST_F(AdsKeepClear, TheFailurePanelKeepsClearToo) {
  start(11);
  play();
  gm_->failLevel();
  for (int i = 0; i < 20 * 60 && !active(gm_->Loose); ++i) frames(1);
  ASSERT_TRUE(active(gm_->Loose));
  frames(120);
  close_pages();
  expect_clear("lost");
}

}  // namespace
}  // namespace fd

namespace fd {
namespace {

// The front end shows two: the setting rectangle under the exit question, and the loading
// rectangle beside the loader's card and bar.
TEST_F(AdsKeepClear, TheExitQuestionAndTheLoaderKeepClearOfTheirRectangles) {
  open_scene("MainMenu");
  MainMenu* menu = world_->find_first<MainMenu>(true);
  ASSERT_NE(menu, nullptr);
  menu->ShowExitCanvas();
  frames(30);
  expect_clear("the exit question");
  menu->NOExit();

  ASSERT_TRUE(world_->store().set(keys::Level, 2));
  Status st = world_->load_scene_now("Loading");
  ASSERT_TRUE(st) << st.message();
  frames(3);
  ASSERT_EQ(world_->scene_name(), "Loading");
  expect_clear("the loader");
}

}  // namespace
}  // namespace fd
