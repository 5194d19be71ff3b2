#pragma once
// What the game asks of a mobile ad network, and nothing more: initialisation, app-state
// notifications, a queue of work for the next frame, banner views, and full-screen advertisements
// (interstitials and the app-open page). The network is a facility of the world; the game finds it
// with world.system<AdSdk>(). Handles are plain numbers: a zero handle is "none", and a handle the
// network no longer knows (destroyed) is ignored by every operation.
//
// Threads: initialisation and app-state callbacks may come from outside the frame loop, so the game
// hands their work to run_in_next_frame. Load callbacks and closed handlers run in the frame loop.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/world.h"

namespace fd {

enum class AdAppState { Background, Foreground };
// "Background" or "Foreground".
const char* ad_app_state_name(AdAppState state);

// Sizes in density-independent pixels, as ad units are sold.
struct AdSize {
  int width = 0, height = 0;
  bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

enum class AdCorner { TopLeft, TopRight };
enum class AdOrientation { LandscapeLeft, Portrait };

// A request with no extras (no keywords, no targeting).
struct AdRequest {};

struct BannerView {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const BannerView&) const = default;
};
struct FullScreenAd {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const FullScreenAd&) const = default;
};

// What a full-screen load hands back: an advertisement, or why there is none.
struct AdLoadResult {
  FullScreenAd ad;
  std::string error;  // empty when ad is set
  bool ok() const { return bool(ad) && error.empty(); }
};
using AdLoadCallback = std::function<void(const AdLoadResult&)>;

class AdSdk : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Ads;
  // on_complete runs once, when initialisation has finished.
  virtual void initialize(std::function<void()> on_complete) = 0;
  // handler runs on every change between background and foreground.
  virtual void set_app_state_handler(std::function<void(AdAppState)> handler) = 0;
  // Runs fn on the main thread in a later frame; callable from any thread.
  virtual void run_in_next_frame(std::function<void()> fn) = 0;

  virtual BannerView create_banner(std::string_view unit_id, AdSize size, AdCorner corner) = 0;
  // The view fills itself when the advertisement arrives; a shown view is on screen only once filled.
  virtual void load_banner(BannerView view, const AdRequest& request) = 0;
  virtual void show_banner(BannerView view) = 0;
  virtual void hide_banner(BannerView view) = 0;
  virtual void destroy_banner(BannerView view) = 0;

  virtual void load_interstitial(std::string_view unit_id, const AdRequest& request, AdLoadCallback done) = 0;
  virtual void load_app_open(std::string_view unit_id, AdOrientation orientation, const AdRequest& request,
                             AdLoadCallback done) = 0;
  // True while the loaded advertisement can still be presented (loaded, not shown yet, not destroyed).
  virtual bool can_show(FullScreenAd ad) const = 0;
  virtual void show(FullScreenAd ad) = 0;
  // handler runs when the player closes the presented advertisement.
  virtual void set_closed_handler(FullScreenAd ad, std::function<void()> handler) = 0;
  virtual void destroy(FullScreenAd ad) = 0;
};

}  // namespace fd
