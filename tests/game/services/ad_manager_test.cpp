/*
 * Plays the advertisement controller against a scripted network, one world frame at a time. The
 * fixture puts the fake network into a world, adds a controller, and the tests then decide when
 * initialisation completes, loads are answered and advertisements close. Results are read from the
 * fake's two logs: calls holds shows and hides, requests holds the rest. The registered controller
 * and the unit ids are static and outlive a world, so the fixture resets them between worlds.
 * Loads are requested in the frame after initialisation completes, so a frame must pass before
 * they can be answered.
 */
#include "tests/engine/store/memory_store.h"
#include "game/services/ad_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/all_types.h"
#include "engine/services/local_ad_network.h"
#include "game/services/ads_units.h"
#include "tests/game/services/fake_ad_sdk.h"

namespace fd {
namespace {

using test::FakeAdSdk;
using Calls = std::vector<std::string>;

// Counts the closes the controller reports through OnAdClosedEvent.
class CloseCounter : public Component {
 public:
  int closes = 0;
  void Count() { ++closes; }
  // The operation is found by its name as text, so it must match the binding that make() writes.
  static void describe(TypeBuilder<CloseCounter>& t) { t.op("Count", &CloseCounter::Count); }
};

class AdManagerTest : public ::testing::Test {
 protected:
  AdManagerTest() {
    register_all_types(types_);
    // This type exists only in this test, so register_all_types cannot know it; the binding in
    // make() names it by this string.
    types_.add<CloseCounter>("CloseCounter");
  }
  void SetUp() override { fresh(); }
  // A new world with a new network and no controller.
  void fresh() {
    // The old world goes before the statics are reset, so whatever its teardown does to them
    // cannot reach the next world.
    world_.reset();
    // Test mode overwrites the ids, and the fake reads them when it is made, so they must be
    // restored before add_system below or placements would get the wrong names.
    AdsUnits::use_configured_ids();
    AdManager::instance = nullptr;
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    // The world owns the fake; this pointer is good only until the next world_.reset().
    sdk_ = &world_->add_system<FakeAdSdk>();
  }
  void TearDown() override {
    world_.reset();
    AdManager::instance = nullptr;
    AdsUnits::use_configured_ids();
  }

  // A controller on a new object, through its first frame.
  AdManager& make(bool test_mode = false) {
    SceneObject& o = world_->create_object("AdServices");
    auto& m = o.add<AdManager>();
    // Must be set before the frame below, in which the controller starts up and picks its unit
    // ids.
    m.enableTestMode = test_mode;
    m.OnAdClosedEvent.push_back(UiBinding{o.id(), "CloseCounter", "Count", ""});
    o.add<CloseCounter>();
    frames(1);
    return m;
  }
  // Online from the start, initialised, and the full-screen loads answered.
  AdManager& ready(bool fill = true) {
    // The connection has to be up before make(), whose frame starts initialisation only when
    // online.
    online(true);
    AdManager& m = make();
    sdk_->complete_initialization();
    // The loads go out in this frame; without it the answers below would find nothing pending.
    frames(1);
    for (const char* p : {"appopen", "low", "high"}) sdk_->answer(p, fill);
    // Drops the hides logged while the banners loaded, so tests compare only what they cause. The
    // requests log keeps its start-up entries, and a test that compares it from here has to clear
    // or copy it first.
    sdk_->calls.clear();
    return m;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(1.0f / 60);
  }
  void online(bool on) { world_->app().set_online(on); }
  // Calls by registered name, as a button binding would, so tests can loop over names; op must be
  // one the type has, since the lookup result is used directly.
  void call(AdManager& m, const std::string& op) { m.type().find_op(op)->call(m, {}); }
  int closes(AdManager& m) {
    const CloseCounter* counter = m.get_component<CloseCounter>();
    if (!counter) throw std::logic_error("no close counter beside the ad manager");
    return counter->closes;
  }

  // Declared before world_ so that it is destroyed after it; each world the fixture makes is built
  // from this one registry.
  TypeRegistry types_;
  std::unique_ptr<World> world_;
  FakeAdSdk* sdk_ = nullptr;
};

TEST_F(AdManagerTest, LaunchedOfflineItStartsOnTheFirstShowOnlineAndShowsOnlyAfterCompletion) {
  AdManager& m = make();
  EXPECT_FALSE(m.isAdInitialized);
  m.ShowSmallBanner();  // offline: nothing at all
  m.HideSettingBanner();
  EXPECT_TRUE(sdk_->requests.empty());

  online(true);
  m.ShowSmallBanner();  // starts initialisation and shows nothing
  m.ShowInterstitial();
  EXPECT_TRUE(m.isAdInitialized && m.isInternet);
  // Two shows were made online, yet there is one entry: the second finds initialisation already
  // under way.
  EXPECT_EQ(sdk_->requests, Calls{"initialize"});
  EXPECT_TRUE(world_->log().contains("AdInitialized"));

  sdk_->complete_initialization();
  EXPECT_EQ(sdk_->requests.size(), 1u);  // the six requests wait for the next frame
  m.ShowSmallBanner();                  // nothing requested yet: skipped
  EXPECT_TRUE(sdk_->calls.empty());
  frames(1);
  EXPECT_TRUE(world_->log().contains("Initialization complete."));
  // Ten entries: initialize, a create and a load for each of three banners, and one load each for
  // the app-open advertisement and the two interstitial tiers.
  EXPECT_EQ(sdk_->requests, (Calls{"initialize", "load appopen", "create small", "load small", "create loading",
                                   "load loading", "create success", "load success", "load low", "load high"}));
  EXPECT_EQ(sdk_->calls, (Calls{"hide small", "hide loading", "hide success"}));  // loaded hidden
  m.ShowSmallBanner();
  EXPECT_TRUE(sdk_->banner_visible("small"));
}

TEST_F(AdManagerTest, TheStartUpOnlineInitialisesAtOnceAndTestModeUsesTheNetworksTestUnits) {
  online(true);
  AdManager& m = make(true);
  EXPECT_TRUE(m.isAdInitialized);
  EXPECT_EQ(AdsUnits::GAME_BUNDLE_ID, "com.familydays.game");
  EXPECT_EQ(AdsUnits::AD_APP_ID, ad_test_ids::kApp);
  for (const std::string* banner : {&AdsUnits::AD_BANNER, &AdsUnits::AD_LOADING_BANNER, &AdsUnits::AD_SUCCESS_BANNER}) {
    EXPECT_EQ(*banner, ad_test_ids::kBanner);
  }
  EXPECT_EQ(AdsUnits::AD_INTERSTITIAL_LOW, ad_test_ids::kInterstitial);
  EXPECT_EQ(AdsUnits::AD_INTERSTITIAL_HIGH, ad_test_ids::kInterstitial);
  EXPECT_EQ(AdsUnits::AD_APP_OPEN, ad_test_ids::kAppOpen);
  sdk_->complete_initialization();
  frames(1);
  // The fake learned its placement names before test mode replaced the ids, so these loads are
  // logged by raw unit. The three banners share one test unit, hence 3.
  EXPECT_EQ(std::count(sdk_->requests.begin(), sdk_->requests.end(), "load unit " + std::string(ad_test_ids::kBanner)), 3);
}

TEST_F(AdManagerTest, ThePreferredInterstitialGoesFirstAndIsAskedForAgainOnlyAfterItCloses) {
  for (const char* op : {"ShowInterstitial", "Add1", "Add2"}) {
    SCOPED_TRACE(op);
    // Each operation needs both tiers loaded and unshown, which the previous pass has used up.
    fresh();
    AdManager& m = ready();
    call(m, op);
    EXPECT_EQ(sdk_->calls, Calls{"show high"});
    EXPECT_EQ(sdk_->pending("high"), 0);  // shown, not closed: nothing asked for yet
    ASSERT_TRUE(sdk_->close());
    EXPECT_EQ(closes(m), 1);
    EXPECT_EQ(sdk_->pending("high"), 1);
    EXPECT_EQ(sdk_->pending("low"), 0);  // the fallback waits, loaded
    // The replacement for high is requested but unanswered, so this call falls back to low, loaded
    // since start-up.
    call(m, op);
    EXPECT_EQ(sdk_->calls, (Calls{"show high", "show low"}));
    call(m, op);  // both on screen or spent: nothing to show
    EXPECT_EQ(sdk_->calls.size(), 2u);
  }
}

TEST_F(AdManagerTest, ARequestReplacesWhatItHadAndALateAnswerToAReplacedOneIsLetGo) {
  AdManager& m = ready();
  sdk_->requests.clear();
  m.RequestBanner();
  EXPECT_EQ(sdk_->requests, (Calls{"destroy small", "create small", "load small"}));
  EXPECT_EQ(sdk_->calls, Calls{"hide small"});

  m.RequestHighInterstitial();  // the loaded one goes: nothing in this tier until an answer
  m.RequestHighInterstitial();
  // The first request destroys the loaded advertisement; the second finds none to destroy, so the
  // count stays at 1 with two loads pending.
  EXPECT_EQ(std::count(sdk_->requests.begin(), sdk_->requests.end(), "destroy high"), 1);
  m.ShowInterstitial();
  EXPECT_EQ(sdk_->calls.back(), "show low");
  ASSERT_TRUE(sdk_->close());
  // Refills low, so the last show below has both tiers to choose from and picking high means
  // something.
  ASSERT_TRUE(sdk_->answer("low", true));
  // Answers come oldest first. This one belongs to the replaced request, so its advertisement is
  // destroyed, taking the count from 1 to 2; the next answer is the one kept.
  ASSERT_TRUE(sdk_->answer("high", true));  // answers the first of the two: released, not kept
  EXPECT_EQ(std::count(sdk_->requests.begin(), sdk_->requests.end(), "destroy high"), 2);
  ASSERT_TRUE(sdk_->answer("high", true));
  m.ShowInterstitial();
  EXPECT_EQ(sdk_->calls.back(), "show high");
}

TEST_F(AdManagerTest, AnswersAndClosesAfterTheControllerIsGoneAreDropped) {
  AdManager& m = ready();
  m.ShowInterstitial();
  ASSERT_EQ(sdk_->calls, Calls{"show high"});
  // The advertisement is still on screen, with its closed handler held by the fake; m must not be
  // used after this.
  world_->destroy(m.object().id());
  frames(1);
  EXPECT_EQ(AdManager::instance, nullptr);
  EXPECT_TRUE(sdk_->close());  // its closed handler finds no controller
  sdk_->change_app_state(AdAppState::Foreground);
  frames(3);
  // A live controller would have asked for a replacement on that close.
  EXPECT_EQ(sdk_->pending("high"), 0);
  EXPECT_EQ(sdk_->calls, Calls{"show high"});
}

TEST_F(AdManagerTest, AFailedLoadIsNotAskedForAgain) {
  AdManager& m = ready(false);
  // Half a second of frames, time enough for a retry on a following frame to show up as a pending
  // load.
  frames(30);
  for (const char* p : {"appopen", "low", "high"}) EXPECT_EQ(sdk_->pending(p), 0) << p;
  m.ShowInterstitial();
  m.ShowAppOpenAd();
  EXPECT_TRUE(sdk_->calls.empty());
  EXPECT_FALSE(m.IsAppOpenAdAvailable());
}

TEST_F(AdManagerTest, TheAppOpenAdShowsOnReturnUntilFourHoursAfterItLoadedAndIsThenNeitherShownNorReplaced) {
  AdManager& m = ready();
  sdk_->change_app_state(AdAppState::Background);
  frames(3);
  EXPECT_TRUE(world_->log().contains("App State is Background"));
  EXPECT_TRUE(sdk_->calls.empty());

  // One minute short of the 240 that the loaded advertisement lasts, so the return still shows it.
  world_->app().advance_clock(std::chrono::minutes(239));
  sdk_->change_app_state(AdAppState::Foreground);
  frames(3);
  EXPECT_TRUE(world_->log().contains("App State is Foreground"));
  EXPECT_EQ(sdk_->calls, Calls{"show appopen"});
  ASSERT_TRUE(sdk_->close());
  EXPECT_EQ(closes(m), 1);
  ASSERT_TRUE(sdk_->answer("appopen", true));  // asked for again after the close; expires from now

  // Taken after the reload was answered, so the comparison at the end catches a destroy or a new
  // load caused by the expired advertisement.
  const Calls asked = sdk_->requests;
  world_->app().advance_clock(std::chrono::hours(4) + std::chrono::seconds(1));
  EXPECT_FALSE(m.IsAppOpenAdAvailable());
  sdk_->change_app_state(AdAppState::Foreground);
  frames(3);
  m.ShowAppOpenAd();
  // Neither the return to the foreground nor the direct call added to the one show from before.
  EXPECT_EQ(sdk_->count("show appopen"), 1);
  EXPECT_EQ(sdk_->requests, asked);  // not destroyed, nothing new asked for
}

// Each operation on a controller whose banners are all loaded and hidden.
struct BannerCase {
  const char* op;
  // The whole log the operation must leave, in order, so an extra hide or show fails too.
  Calls calls;
  std::vector<std::string> visible;  // banners on screen afterwards
};

TEST_F(AdManagerTest, BannerOperationsSwapTheBannersOfPauseResumeAndTheLoader) {
  const BannerCase cases[] = {
      {"ShowSettingBanner", {"hide small", "show success"}, {"success"}},
      {"HideSettingBanner", {"hide success", "show small"}, {"small"}},  // with no show before it
      {"ShowLoadingBanner", {"hide small", "show loading"}, {"loading"}},
      {"HideLoadingBanner", {"hide loading", "show small"}, {"small"}},
      {"ShowSuccessBanner", {"show success"}, {"success"}},
      {"HideSuccessBanner", {"hide success"}, {}},
      {"ShowSmallBanner", {"show small"}, {"small"}},
      {"HideSmallBanner", {"hide small"}, {}},
  };
  // The small banner starts hidden, so ShowSuccessBanner, which does not hide it, still ends with
  // success alone on screen.
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.op);
    fresh();
    AdManager& m = ready();
    call(m, c.op);
    EXPECT_EQ(sdk_->calls, c.calls);
    for (const char* b : {"small", "loading", "success"}) {
      bool want = std::find(c.visible.begin(), c.visible.end(), b) != c.visible.end();
      EXPECT_EQ(sdk_->banner_visible(b), want) << b;
    }
  }
}

TEST_F(AdManagerTest, OfflineShowsDoNothingWhileHidesStillWork) {
  AdManager& m = ready();
  online(false);
  m.ShowLoadingBanner();
  m.ShowInterstitial();
  m.ShowAppOpenAd();
  // No frame has run since the connection dropped, so the flag has to be current without one.
  EXPECT_FALSE(m.isInternet);
  EXPECT_TRUE(sdk_->calls.empty());
  m.HideLoadingBanner();  // no reachability test: the small banner comes back
  EXPECT_EQ(sdk_->calls, (Calls{"hide loading", "show small"}));
}

TEST_F(AdManagerTest, AHideBeforeInitialisationOnlineStartsItAndHidesNothing) {
  // Made while offline, so its first frame leaves initialisation unstarted and the hide below is
  // the first chance to begin it.
  AdManager& m = make();
  online(true);
  m.HideSettingBanner();
  EXPECT_TRUE(m.isAdInitialized);
  EXPECT_EQ(sdk_->requests, Calls{"initialize"});
  EXPECT_TRUE(sdk_->calls.empty());
}

TEST_F(AdManagerTest, ASecondControllerForwardsToTheFirstThenRemovesItself) {
  AdManager& first = ready();
  SceneObject& other = world_->create_object("AdServices");
  auto& second = other.add<AdManager>();
  second.ShowSmallBanner();  // before its first frame: reaches the registered controller
  EXPECT_EQ(sdk_->calls, Calls{"show small"});
  // The second controller removes itself in this frame, so the reference to it must not be used
  // afterwards.
  frames(1);
  EXPECT_EQ(AdManager::instance, &first);
  EXPECT_EQ(world_->find_all<AdManager>(true).size(), 1u);
  EXPECT_EQ(std::count(sdk_->requests.begin(), sdk_->requests.end(), "initialize"), 1);
  first.ShowSuccessBanner();
  EXPECT_TRUE(sdk_->banner_visible("success"));
}

TEST_F(AdManagerTest, HoldingTRestartsTimeOnlyWithDeveloperKeys) {
  make();
  world_->set_time_scale(0);
  // The key stays down through both halves, so the developer-key switch is the only thing that
  // changes between them.
  world_->input().set_key("T", true);
  frames(2);
  EXPECT_EQ(world_->time_scale(), 0.0f);
  world_->app().set_dev_keys(true);
  frames(2);
  EXPECT_EQ(world_->time_scale(), 1.0f);
}

TEST_F(AdManagerTest, RateUsAndMoreGamesOpenTheStoreLinksEvenOffline) {
  AdManager& m = make();
  m.RateUs();
  m.MoreGames();
  EXPECT_TRUE(world_->app().links().asked_for("market://details?id=com.familydays.game"));
  EXPECT_TRUE(world_->app().links().asked_for("market://search?q=pub:Family+Days+Studio"));
}

}  // namespace
}  // namespace fd
