/*
 * Keeps one ad manager alive across scenes and runs the banners, interstitials and the app-open ad
 * through it. start() claims `instance` and, when online, InitializeAds() gives the SDK a
 * completion that requests the ads. Show calls pass may_show() and hide calls may_hide(); both
 * start a missing initialization and drop the call that found it missing. Where elsewhere() yields
 * another manager, the show and hide calls are forwarded to it.
 */
#include "game/services/ad_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/screen_awake.h"
#include "game/services/ads_units.h"
#include "game/core/store_identity.h"

namespace fd {

// Non-owning; set in start() and cleared when the manager it points to goes away.
AdManager* AdManager::instance = nullptr;

AdManager* AdManager::find(const World& world) { return world.find_first<AdManager>(true); }

void AdManager::start() {
  keep_screen_awake(true);
  // A second manager must leave before the lines below, or it would replace `instance` and be kept
  // across scenes too.
  if (elsewhere()) {
    world().destroy(object().id());
    return;
  }
  instance = this;
  world().keep_across_scenes(object().id());
  // Has to come before InitializeAds(), whose completion makes the ad requests.
  if (enableTestMode) AdsUnits::use_test_ids();
  if (IsInternetConnection()) {
    InitializeAds();
  } else {
    // After an offline start, the first may_show() with a connection runs the initialization.
    isAdInitialized = false;
  }
}

void AdManager::update() {
  // Developer key: un-pause whatever paused the game.
  if (world().app().dev_keys() && world().input().key("T")) world().set_time_scale(1);
}

AdManager::~AdManager() {
  if (instance == this) instance = nullptr;
}

// The comparison keeps a duplicate's removal from clearing the pointer to the kept manager. The
// destructor repeats the step, which does nothing once the pointer is cleared.
void AdManager::on_destroy() {
  if (instance == this) instance = nullptr;
}

// Asks the app afresh on each call and leaves the answer in the `isInternet` field.
bool AdManager::IsInternetConnection() {
  isInternet = world().app().online();
  return isInternet;
}

// Returning early, offline or without an SDK, leaves isAdInitialized as it was, so a later show or
// hide can try again.
void AdManager::InitializeAds() {
  if (!world().app().online()) return;
  AdSdk* ads = sdk();
  if (!ads) return;
  // Both callbacks may come from another thread: all their work goes through the next-frame queue,
  // the completion's log line too (the log belongs to the frame loop).
  ads->initialize([ads, done = later([](AdManager& m) {
                     m.world().log().info("Initialization complete.");
                     m.RequestAndLoadAppOpenAd();
                     m.RequestBanner();
                     m.RequestBannerLoading();
                     m.RequestSuccessBanner();
                     m.RequestLowInterstitial();
                     m.RequestHighInterstitial();
                   })] { ads->run_in_next_frame(done); });
  // The state is captured by value because the queued call runs after the SDK's callback has
  // returned.
  ads->set_app_state_handler([ads, changed = later([](AdManager& m, AdAppState s) { m.OnAppStateChanged(s); })](
                                 AdAppState s) { ads->run_in_next_frame([changed, s] { changed(s); }); });
  // Set once the request is handed over, not on completion. Until the ads arrive, the handle and
  // can_show() checks further down keep the show calls from using them.
  isAdInitialized = true;
  world().log().info("AdInitialized");
}

void AdManager::OnAppStateChanged(AdAppState state) {
  if (AdManager* m = elsewhere()) return m->OnAppStateChanged(state);
  world().log().info(std::string("App State is ") + ad_app_state_name(state));
  // Going to the background is only logged; coming back queues the app-open ad, which still has to
  // pass the checks in ShowAppOpenAd().
  if (state != AdAppState::Foreground) return;
  if (AdSdk* ads = sdk()) ads->run_in_next_frame(later([](AdManager& m) { m.ShowAppOpenAd(); }));
}

// The call that triggers the initialization returns false, so that request shows nothing and a
// later one has to ask again.
bool AdManager::may_show() {
  if (!IsInternetConnection()) return false;
  if (!isAdInitialized) {
    InitializeAds();
    return false;
  }
  return sdk() != nullptr;
}

// Unlike may_show(), this does not require a connection, so a banner already on screen can be
// taken down offline.
bool AdManager::may_hide() {
  if (!isAdInitialized) {
    InitializeAds();
    return false;
  }
  return sdk() != nullptr;
}

// An empty view, such as a banner not yet requested, is skipped quietly; the same holds for
// hide().
void AdManager::show(BannerView view) {
  AdSdk* ads = sdk();
  if (view && ads) ads->show_banner(view);
}

void AdManager::hide(BannerView view) {
  AdSdk* ads = sdk();
  if (view && ads) ads->hide_banner(view);
}

// The expiry is exclusive: an ad whose expire time equals now no longer counts as available.
bool AdManager::IsAppOpenAdAvailable() const {
  AdSdk* ads = sdk();
  return appOpenAd && ads && ads->can_show(appOpenAd) && world().app().now() < appOpenExpireTime;
}

void AdManager::ShowAppOpenAd() {
  if (AdManager* m = elsewhere()) return m->ShowAppOpenAd();
  if (!may_show() || !IsAppOpenAdAvailable()) return;
  if (AdSdk* ads = sdk()) ads->show(appOpenAd);
}

void AdManager::ShowInterstitial() {
  if (AdManager* m = elsewhere()) return m->ShowInterstitial();
  if (!may_show()) return;
  // Needs no null check, since may_show() has just found an SDK.
  AdSdk* ads = sdk();
  // The high interstitial goes first and the low one is the fallback; with neither ready, nothing
  // is shown.
  if (interstitialAdHigh && ads->can_show(interstitialAdHigh)) {
    ads->show(interstitialAdHigh);
  } else if (interstitialAdLow && ads->can_show(interstitialAdLow)) {
    ads->show(interstitialAdLow);
  }
}

// Swaps the small banner for the loading one, and HideLoadingBanner() swaps them back. When the
// gate refuses, neither view changes.
void AdManager::ShowLoadingBanner() {
  if (AdManager* m = elsewhere()) return m->ShowLoadingBanner();
  if (!may_show()) return;
  hide(bannerViewSmall);
  show(bannerViewLoading);
}

void AdManager::HideLoadingBanner() {
  if (AdManager* m = elsewhere()) return m->HideLoadingBanner();
  if (!may_hide()) return;
  hide(bannerViewLoading);
  show(bannerViewSmall);
}

// Leaves the small banner alone, unlike the loading and setting pairs.
void AdManager::ShowSuccessBanner() {
  if (AdManager* m = elsewhere()) return m->ShowSuccessBanner();
  if (may_show()) show(bannerViewSuccess);
}

void AdManager::HideSuccessBanner() {
  if (AdManager* m = elsewhere()) return m->HideSuccessBanner();
  if (may_hide()) hide(bannerViewSuccess);
}

void AdManager::ShowSmallBanner() {
  if (AdManager* m = elsewhere()) return m->ShowSmallBanner();
  if (may_show()) show(bannerViewSmall);
}

void AdManager::HideSmallBanner() {
  if (AdManager* m = elsewhere()) return m->HideSmallBanner();
  if (may_hide()) hide(bannerViewSmall);
}

// The setting banner has no view of its own: it uses bannerViewSuccess, so HideSuccessBanner()
// takes it down as well.
void AdManager::ShowSettingBanner() {
  if (AdManager* m = elsewhere()) return m->ShowSettingBanner();
  if (!may_show()) return;
  hide(bannerViewSmall);
  show(bannerViewSuccess);
}

void AdManager::HideSettingBanner() {
  if (AdManager* m = elsewhere()) return m->HideSettingBanner();
  if (!may_hide()) return;
  hide(bannerViewSuccess);
  show(bannerViewSmall);
}

// Needs neither the SDK nor forwarding, so whichever manager is called opens the link itself.
void AdManager::RateUs() { world().app().open_link(store_links::own_page(world())); }

void AdManager::MoreGames() { world().app().open_link(store_links::publisher_games(world())); }

void AdManager::describe(TypeBuilder<AdManager>& t) {
  t.field("enableTestMode", &AdManager::enableTestMode).field("isAdInitialized", &AdManager::isAdInitialized);
  t.field("isInternet", &AdManager::isInternet).field("OnAdClosedEvent", &AdManager::OnAdClosedEvent);
  t.op("ShowAppOpenAd", &AdManager::ShowAppOpenAd).op("ShowInterstitial", &AdManager::ShowInterstitial);
  t.op("Add1", &AdManager::Add1).op("Add2", &AdManager::Add2);
  t.op("ShowLoadingBanner", &AdManager::ShowLoadingBanner).op("HideLoadingBanner", &AdManager::HideLoadingBanner);
  t.op("ShowSuccessBanner", &AdManager::ShowSuccessBanner).op("HideSuccessBanner", &AdManager::HideSuccessBanner);
  t.op("ShowSmallBanner", &AdManager::ShowSmallBanner).op("HideSmallBanner", &AdManager::HideSmallBanner);
  t.op("ShowSettingBanner", &AdManager::ShowSettingBanner).op("HideSettingBanner", &AdManager::HideSettingBanner);
  t.op("RateUs", &AdManager::RateUs).op("MoreGames", &AdManager::MoreGames);
  t.op("InitializeAds", &AdManager::InitializeAds).op("DestroyAppOpenAd", &AdManager::DestroyAppOpenAd);
  t.op("RequestBanner", &AdManager::RequestBanner).op("RequestBannerLoading", &AdManager::RequestBannerLoading);
  t.op("RequestSuccessBanner", &AdManager::RequestSuccessBanner);
  t.op("RequestLowInterstitial", &AdManager::RequestLowInterstitial);
  t.op("RequestHighInterstitial", &AdManager::RequestHighInterstitial);
  t.op("RequestAndLoadAppOpenAd", &AdManager::RequestAndLoadAppOpenAd);
  // The results of these two go to the log when they are called from outside.
  t.op("IsInternetConnection", {}, [](AdManager& m, const std::vector<OpArg>&) {
    m.world().log().info(std::string("IsInternetConnection ") + (m.IsInternetConnection() ? "true" : "false"));
  });
  // The SDK's app-state callback, with the state as "Background" or "Foreground".
  t.op("OnAppStateChanged", {ArgKind::String}, [](AdManager& m, const std::vector<OpArg>& a) {
    const std::string& state = std::get<std::string>(a[0]);
    // The match is exact, so "foreground" in lower case is reported. Past this check, anything but
    // "Foreground" can only be "Background".
    if (state != "Background" && state != "Foreground") {
      m.report_problem("OnAppStateChanged takes \"Background\" or \"Foreground\", not \"" + state + "\"");
      return;
    }
    m.OnAppStateChanged(state == "Foreground" ? AdAppState::Foreground : AdAppState::Background);
  });
}

}  // namespace fd
