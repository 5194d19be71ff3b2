// The controller's requests to the ad network and what it does with their answers and closes.
#include "game/services/ad_manager.h"
#include "game/services/ads_units.h"

namespace fd {

// The view parameter refers to one of the controller's own banner fields, so asking again destroys
// the old banner and puts the new one in its place instead of adding a second. Without an ad layer
// the field keeps what it had.
void AdManager::request_banner(BannerView& view, const std::string& unit, AdSize size, AdCorner corner) {
  AdSdk* ads = sdk();
  if (!ads) return;
  if (view) ads->destroy_banner(view);
  view = ads->create_banner(unit, size, corner);
  ads->load_banner(view, AdRequest{});
  // Loaded hidden: banners appear only through the show operations.
  ads->hide_banner(view);
}

void AdManager::RequestBanner() {
  if (AdManager* m = elsewhere()) return m->RequestBanner();
  request_banner(bannerViewSmall, AdsUnits::AD_BANNER, kStandardBanner, AdCorner::TopRight);
}

void AdManager::RequestBannerLoading() {
  if (AdManager* m = elsewhere()) return m->RequestBannerLoading();
  request_banner(bannerViewLoading, AdsUnits::AD_LOADING_BANNER, kMediumRectangle, AdCorner::TopRight);
}

void AdManager::RequestSuccessBanner() {
  if (AdManager* m = elsewhere()) return m->RequestSuccessBanner();
  request_banner(bannerViewSuccess, AdsUnits::AD_SUCCESS_BANNER, kMediumRectangle, AdCorner::TopLeft);
}

void AdManager::request_interstitial(bool high) {
  AdSdk* ads = sdk();
  if (!ads) return;
  FullScreenAd& tier = high ? interstitialAdHigh : interstitialAdLow;
  if (tier) ads->destroy(tier);
  tier = {};  // nothing to show in this tier until the new one has loaded
  // The number goes up before the load starts and travels with it. If request 1 is still out when
  // the tier is asked for again, the counter becomes 2: the answer carrying 1 then fails the
  // comparison and its advertisement is destroyed, while the one carrying 2 fills the tier.
  uint32_t request = ++(high ? high_request_ : low_request_);
  const std::string& unit = high ? AdsUnits::AD_INTERSTITIAL_HIGH : AdsUnits::AD_INTERSTITIAL_LOW;
  ads->load_interstitial(unit, AdRequest{}, later([high, request](AdManager& m, const AdLoadResult& r) {
                           m.interstitial_loaded(high, request, r);
                         }));
}

void AdManager::RequestLowInterstitial() {
  if (AdManager* m = elsewhere()) return m->RequestLowInterstitial();
  request_interstitial(false);
}

void AdManager::RequestHighInterstitial() {
  if (AdManager* m = elsewhere()) return m->RequestHighInterstitial();
  request_interstitial(true);
}

void AdManager::interstitial_loaded(bool high, uint32_t request, const AdLoadResult& result) {
  AdSdk* ads = sdk();
  if (!result.ok() || !ads) return;  // dropped: asked again only after the next close or initialisation
  if (request != (high ? high_request_ : low_request_)) {
    ads->destroy(result.ad);  // answers a request that a newer one replaced
    return;
  }
  (high ? interstitialAdHigh : interstitialAdLow) = result.ad;
  // On a close the listeners run first; then the same tier is asked for again, which also destroys
  // the advertisement just closed and leaves the tier empty until the next load succeeds.
  ads->set_closed_handler(result.ad, later([high](AdManager& m) {
                              m.closed();
                              m.request_interstitial(high);
                            }));
}

// The field is emptied even when there is no ad layer to destroy with, so no old handle stays
// behind. appOpenExpireTime is left as it was; the next successful load sets it.
void AdManager::DestroyAppOpenAd() {
  if (AdManager* m = elsewhere()) return m->DestroyAppOpenAd();
  if (appOpenAd && sdk()) sdk()->destroy(appOpenAd);
  appOpenAd = {};
}

void AdManager::RequestAndLoadAppOpenAd() {
  if (AdManager* m = elsewhere()) return m->RequestAndLoadAppOpenAd();
  AdSdk* ads = sdk();
  if (!ads) return;
  if (appOpenAd) DestroyAppOpenAd();
  uint32_t request = ++app_open_request_;
  ads->load_app_open(AdsUnits::AD_APP_OPEN, AdOrientation::LandscapeLeft, AdRequest{},
                     later([request](AdManager& m, const AdLoadResult& r) { m.app_open_loaded(request, r); }));
}

void AdManager::app_open_loaded(uint32_t request, const AdLoadResult& result) {
  AdSdk* ads = sdk();
  if (!result.ok() || !ads) return;
  if (request != app_open_request_) {
    ads->destroy(result.ad);
    return;
  }
  appOpenAd = result.ad;
  // Counted from the arrival of the load, not from the request: asked for at 9:59 and loaded at
  // 10:00, the advertisement runs out at 14:00.
  appOpenExpireTime = world().app().now() + APPOPEN_TIMEOUT;
  ads->set_closed_handler(result.ad, later([](AdManager& m) {
                              m.closed();
                              m.RequestAndLoadAppOpenAd();
                            }));
}

void AdManager::closed() { call_bindings(world(), OnAdClosedEvent); }

}  // namespace fd
