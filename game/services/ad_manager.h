#pragma once
// The advertisement controller: one for the whole run, made on the first scene and kept across
// scene changes; a controller that a later scene brings removes itself on its first frame, and
// until then forwards every operation to the registered one. It owns the three banners (small
// 320 x 50 top right during play; loading 300 x 250 top right behind the loader; success 300 x 250
// top left on the success panel, also the setting banner of pause and the exit dialog), the two
// interstitial tiers (the preferred "high" one first) and the app-open advertisement, which is
// shown for four hours of wall clock after it loaded and then no more: a new one is asked for only
// after a close.
//
// Offline nothing is asked for. Show operations test reachability; the first made online before
// initialisation starts it and shows nothing. Hide operations never test reachability.
// Initialisation's completion and app-state changes may come from outside the frame loop: their
// work is handed to the SDK's next-frame queue. T (developer keys only) sets the time scale to 1.
#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/ui_binding.h"

namespace fd {

class AdManager : public Component {
 public:
  static AdManager* instance;
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};

  // The controller other parts call: the first in the world, active or not (one that a later scene
  // brings forwards to the registered one until it goes); null while there is none.
  static AdManager* find(const World& world);

  bool enableTestMode = false;
  bool isAdInitialized = false;
  bool isInternet = false;
  std::chrono::system_clock::time_point appOpenExpireTime{};
  FullScreenAd appOpenAd;
  BannerView bannerViewSmall;
  BannerView bannerViewLoading;
  BannerView bannerViewSuccess;
  FullScreenAd interstitialAdLow;
  FullScreenAd interstitialAdHigh;
  std::vector<UiBinding> OnAdClosedEvent;  // called when an interstitial or the app-open page closes

  ~AdManager() override;  // a world torn down makes no destroy calls: the registration goes here too

  void start() override;
  void update() override;
  void on_destroy() override;

  // ---- called by other parts on the single instance ----
  void ShowAppOpenAd();
  void ShowInterstitial();
  void Add1() { ShowInterstitial(); }
  void Add2() { ShowInterstitial(); }
  void ShowLoadingBanner();
  void HideLoadingBanner();
  void ShowSuccessBanner();
  void HideSuccessBanner();
  void ShowSmallBanner();
  void HideSmallBanner();
  void ShowSettingBanner();
  void HideSettingBanner();
  void RateUs();
  void MoreGames();

  // ---- the rest ----
  bool IsInternetConnection();
  void InitializeAds();
  void DestroyAppOpenAd();
  void RequestBanner();
  void RequestBannerLoading();
  void RequestSuccessBanner();
  void RequestLowInterstitial();
  void RequestHighInterstitial();
  void RequestAndLoadAppOpenAd();
  void OnAppStateChanged(AdAppState state);
  bool IsAppOpenAdAvailable() const;

  static void describe(TypeBuilder<AdManager>& t);

 private:
  // The registered controller when it is another one (this one is about to go): ops go there.
  AdManager* elsewhere() const { return instance && instance != this ? instance : nullptr; }
  AdSdk* sdk() const { return world().system<AdSdk>(); }
  // Guards of the show and hide operations: whether to perform the effect now.
  bool may_show();
  bool may_hide();
  void show(BannerView view);
  void hide(BannerView view);
  void request_banner(BannerView& view, const std::string& unit, AdSize size, AdCorner corner);
  void request_interstitial(bool high);
  void interstitial_loaded(bool high, uint32_t request, const AdLoadResult& result);
  void app_open_loaded(uint32_t request, const AdLoadResult& result);
  void closed();
  // Work for later that must find this controller again: it may be gone by then.
  template <class Fn>
  auto later(Fn fn);

  // Each request numbers its load, so a late answer to an older one is let go.
  uint32_t low_request_ = 0, high_request_ = 0, app_open_request_ = 0;
};

template <class Fn>
auto AdManager::later(Fn fn) {
  return [w = &world(), id = id(), fn](auto... args) {
    if (auto* m = dynamic_cast<AdManager*>(w->get(id))) fn(*m, args...);
  };
}

}  // namespace fd
