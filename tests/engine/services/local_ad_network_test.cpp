/*
 * Drives the local ad network frame by frame and checks what its callbacks report and which scene
 * objects it puts under /AdNetwork. A load is asked for first, frames then run until it answers,
 * and only a filled ad can be shown, pressed and closed. Presses on creatives are followed into
 * the world's link record, where the store link can be looked up. The last test sends real touches
 * through the interface system instead of clicking buttons directly, so it also covers what lies
 * on top of what.
 */
#include "tests/engine/store/memory_store.h"
#include "engine/services/local_ad_network.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/all_types.h"
#include "engine/console/target_resolver.h"
#include "engine/ui/button.h"
#include "engine/draw/texture_bank.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60;

class LocalAdNetworkTest : public ::testing::Test {
 protected:
  LocalAdNetworkTest() { register_all_types(types_); }

  // Each call replaces the world, so a network, ad or object from an earlier call must not be used
  // afterwards. The world starts online; tests that need otherwise change that after this call.
  LocalAdNetwork& network(LocalAdNetworkOptions options = {}) {
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    world_->app().set_online(true);
    return world_->add_system<LocalAdNetwork>(*world_, options);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kFrame);
  }
  SceneObject* at(std::string_view path) const { return TargetResolver(*world_).resolve(path).object; }

  TypeRegistry types_;
  std::unique_ptr<World> world_;
};

struct LoadCase {
  bool online;
  std::string_view unit;
  float fail_rate;
  std::string error;
};

TEST_F(LocalAdNetworkTest, AFullScreenLoadAnswersAfterItsFramesAndFillsOnlyOnlineForItsOwnUnits) {
  // Each row differs from the first in one respect. The error is matched as part of the message,
  // so "unknown ad unit" is enough without the quoted id.
  const LoadCase cases[] = {
      {true, ad_test_ids::kInterstitial, 0, ""},
      {false, ad_test_ids::kInterstitial, 0, "no network"},
      {true, "ca-app-pub-1234/5678", 0, "unknown ad unit \"ca-app-pub-1234/5678\""},
      {true, "lan-pub-0000000000000000/000000001", 0, "unknown ad unit"},  // one digit short
      {true, ad_test_ids::kInterstitial, 1, "no fill"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + (c.online ? " online" : " offline"));
    LocalAdNetworkOptions options;
    options.fail_rate = c.fail_rate;
    LocalAdNetwork& ads = network(options);
    world_->app().set_online(c.online);
    std::optional<AdLoadResult> result;
    ads.load_interstitial(c.unit, AdRequest{}, [&](const AdLoadResult& r) { result = r; });
    // Stops one frame short of the delay to show that failures too are held back until the full
    // number of frames has passed.
    frames(options.load_frames - 1);
    EXPECT_FALSE(result);
    frames(1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ok(), c.error.empty());
    EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
    // A failed load must also hand back an ad that can't be shown, not merely an error text.
    EXPECT_EQ(ads.can_show(result->ad), c.error.empty());
  }
}

TEST(AdStoreLink, ACreativeLeadsToTheStorePageOfTheAppItAdvertises) {
  // The app name must match as a whole after the format prefix: "ad_full_busride" has a page,
  // while "ad_full_minibusride" and a bare "busride" give an empty link.
  const std::pair<std::string_view, std::string> cases[] = {
      {"ad_banner_puppycare", "market://details?id=com.familydays.puppycare"},
      {"ad_rect_littlechefs", "market://details?id=com.familydays.littlechefs"},
      {"ad_full_busride", "market://details?id=com.familydays.busride"},
      {"ad_full_minibusride", ""},
      {"busride", ""},
      {"", ""},
  };
  for (const auto& [creative, link] : cases) EXPECT_EQ(ad_store_link(creative), link) << creative;
}

TEST_F(LocalAdNetworkTest, TheSameSeedFillsTheSameLoads) {
  // Each call builds a new world and network from the seed, so nothing drawn in one run carries
  // over to the next. The 24 loads are all waiting at once and answer within the same load_frames,
  // one '+' or '-' each.
  auto fills = [&](uint64_t seed) {
    LocalAdNetworkOptions options;
    options.seed = seed;
    options.fail_rate = 0.5f;
    LocalAdNetwork& ads = network(options);
    std::string out;
    for (int i = 0; i < 24; ++i) {
      ads.load_app_open(ad_test_ids::kAppOpen, AdOrientation::LandscapeLeft, AdRequest{},
                        [&](const AdLoadResult& r) { out += r.ok() ? '+' : '-'; });
    }
    frames(options.load_frames);
    return out;
  };
  std::string first = fills(7);
  EXPECT_EQ(first.size(), 24u);
  EXPECT_EQ(fills(7), first);
  // Both outcomes must occur, otherwise a network that ignored the fail rate would also give equal
  // strings.
  EXPECT_NE(first.find('+'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(LocalAdNetworkTest, InitialisationWaitsForANetworkAndNextFrameWorkRunsInALaterFrame) {
  LocalAdNetwork& ads = network();
  world_->app().set_online(false);
  int done = 0;
  ads.initialize([&] { ++done; });
  // Frames spent offline don't count towards initialisation: the full init_frames are still run
  // after the network returns.
  frames(30);
  EXPECT_EQ(done, 0);
  world_->app().set_online(true);
  frames(LocalAdNetworkOptions{}.init_frames);
  EXPECT_EQ(done, 1);

  std::vector<int> order;
  ads.run_in_next_frame([&] {
    order.push_back(1);
    // Queued while the queue's work is running, so it must wait for another frame; running it at
    // once would give {1, 2} after the first.
    ads.run_in_next_frame([&] { order.push_back(2); });
  });
  EXPECT_TRUE(order.empty());
  frames(1);
  EXPECT_EQ(order, std::vector<int>{1});
  frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(LocalAdNetworkTest, ABannerIsOnScreenAtItsCornerOnlyWhileShownAndFilled) {
  LocalAdNetwork& ads = network();
  BannerView view = ads.create_banner(ad_test_ids::kBanner, kStandardBanner, AdCorner::TopRight);
  ads.load_banner(view, AdRequest{});
  ads.show_banner(view);
  // The object's name carries the view's id, so banners can be told apart by path.
  SceneObject* o = at("/AdNetwork/Banner" + std::to_string(view.id));
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->active_self());  // shown, not filled yet
  frames(LocalAdNetworkOptions{}.load_frames);
  EXPECT_TRUE(o->active_self());
  EXPECT_TRUE(ads.banners()[0].creative.starts_with("ad_banner_"));
  const UiRect& r = *o->get<UiRect>();
  // The anchor (1, 0) is the top right corner in the interface's coordinates, where y grows
  // downwards.
  EXPECT_EQ(r.anchor_min, (Vec3{1, 0, 0}));
  EXPECT_EQ(r.size, (Vec3{320 * LocalAdNetwork::kUnitsPerDp, 50 * LocalAdNetwork::kUnitsPerDp, 0}));
  // A press opens the store page of the app on the banner.
  o->get<Button>()->click();
  EXPECT_TRUE(world_->app().links().asked_for(ad_store_link(ads.banners()[0].creative)));
  ads.hide_banner(view);
  EXPECT_FALSE(o->active_self());
  ads.destroy_banner(view);
  // The object is looked up only after a frame has run since the banner was destroyed.
  frames(1);
  EXPECT_EQ(at("/AdNetwork/Banner" + std::to_string(view.id)), nullptr);
  EXPECT_TRUE(ads.banners().empty());
}

TEST_F(LocalAdNetworkTest, TheAppOpenPageClosesOnlyAfterItsCountdownAndAnInterstitialAtOnce) {
  for (bool app_open : {true, false}) {
    SCOPED_TRACE(app_open ? "app open" : "interstitial");
    LocalAdNetwork& ads = network();
    FullScreenAd ad;
    auto loaded = [&](const AdLoadResult& r) { ad = r.ad; };
    if (app_open) {
      ads.load_app_open(ad_test_ids::kAppOpen, AdOrientation::LandscapeLeft, AdRequest{}, loaded);
    } else {
      ads.load_interstitial(ad_test_ids::kInterstitial, AdRequest{}, loaded);
    }
    frames(LocalAdNetworkOptions{}.load_frames);
    ASSERT_TRUE(ad);
    int closed = 0;
    // Set before show, so that the handler is in place for any way the page closes.
    ads.set_closed_handler(ad, [&] { ++closed; });
    ads.show(ad);
    frames(1);
    // Showing uses the ad up: it stops being showable while its page is still open.
    EXPECT_FALSE(ads.can_show(ad));
    std::string page = app_open ? "/AdNetwork/AppOpen" : "/AdNetwork/Interstitial";
    SceneObject* close = at(page + "/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->active_in_hierarchy(), !app_open);
    if (app_open) {
      // click() is called on a button that is still inactive, and the page must ignore it until
      // the countdown ends.
      close->get<Button>()->click();
      EXPECT_EQ(closed, 0);
      // The division gives the countdown in frames, and the extra one covers the part cut off by
      // int. A countdown of 5 seconds, for example, would take about 301 frames.
      frames(int(LocalAdNetworkOptions{}.close_countdown / kFrame) + 1);
      EXPECT_TRUE(close->active_in_hierarchy());
    }
    at(page + "/Creative")->get<Button>()->click();  // the picture opens its app's store page
    EXPECT_TRUE(world_->app().links().asked_for(ad_store_link(ads.full_screen()[0].creative)));
    // Following the creative's link leaves the page open; only the close button ends it.
    EXPECT_TRUE(ads.presented());
    close->get<Button>()->click();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.presented());
    frames(1);
    EXPECT_EQ(at(page), nullptr);
    ads.show(ad);  // spent
    EXPECT_FALSE(ads.presented());
  }
}

TEST_F(LocalAdNetworkTest, TheAppStateHandlerHearsEveryChangeOfTheForeground) {
  LocalAdNetwork& ads = network();
  std::vector<std::string> states;
  ads.set_app_state_handler([&](AdAppState s) { states.push_back(ad_app_state_name(s)); });
  // No state is reported for the foreground the world starts in, so the first entry is the later
  // change to Background.
  frames(2);
  world_->set_foreground(false);
  frames(2);
  world_->set_foreground(true);
  frames(1);
  EXPECT_EQ(states, (std::vector<std::string>{"Background", "Foreground"}));
}

// Through the interface's own hit testing, in a 1920 x 1080 window (one canvas unit a pixel): the
// close corner is (24 + 55) units from the top and right edges.
TEST_F(LocalAdNetworkTest, TapsOnAPageReachOnlyThePageAndTheCloseCornerOpensNothingDuringTheCountdown) {
  LocalAdNetwork& ads = network();
  TextureBank textures;
  UiOptions ui_options;
  ui_options.screen_width = 1920;
  ui_options.screen_height = 1080;
  world_->add_system<UiSystem>(*world_, textures, ui_options);
  FullScreenAd ad;
  ads.load_app_open(ad_test_ids::kAppOpen, AdOrientation::LandscapeLeft, AdRequest{},
                    [&](const AdLoadResult& r) { ad = r.ad; });
  frames(LocalAdNetworkOptions{}.load_frames);
  ASSERT_TRUE(ad);
  int closed = 0;
  ads.set_closed_handler(ad, [&] { ++closed; });
  // The key is held before the page opens, so the same key can be seen to go silent under the page
  // and come back after it.
  world_->input().set_key("Escape", true);
  ads.show(ad);
  EXPECT_TRUE(world_->app().covered());
  // Down and up are in separate frames, so the interface sees a press and then a release, not both
  // at once.
  auto tap = [&](float x, float y) {
    world_->input().touch_down(0, x, y);
    frames(1);
    world_->input().touch_up(0, x, y);
    frames(1);
  };
  // 24 + 55 = 79, so the tap lands at (1841, 79), the middle of the close corner.
  const float corner_x = 1920 - 79, corner_y = 79;
  // The creative lies under this corner too, so without something to take the tap during the
  // countdown it would open the store link.
  tap(corner_x, corner_y);
  EXPECT_TRUE(world_->app().links().requests().empty()) << world_->app().links().requests()[0].url;
  EXPECT_EQ(closed, 0);
  EXPECT_FALSE(world_->input().key("Escape"));  // the game beneath hears no keys
  SceneObject* count = at("/AdNetwork/AppOpen/Countdown");
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->active_in_hierarchy());

  frames(int(LocalAdNetworkOptions{}.close_countdown / kFrame) + 1);
  EXPECT_FALSE(count->active_in_hierarchy());
  tap(corner_x, corner_y);  // the close button came where the seconds were
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(world_->app().links().requests().empty());
  EXPECT_FALSE(world_->app().covered());
  // Keys are checked only after another frame has run since the page closed.
  frames(1);
  EXPECT_TRUE(world_->input().key("Escape"));
}

}  // namespace
}  // namespace fd
