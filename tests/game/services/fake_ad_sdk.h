#pragma once
// An ad network the test scripts: it records what the controller asks, keeps its callbacks until the
// test answers them, and runs the next-frame queue at the start of each frame. Placements are named
// by the unit the controller used ("small", "loading", "success", "low", "high", "appopen"), read
// from AdsUnits when the fake is made.
//
// With auto_answer on, it behaves as a network that always fills at once and a player who closes
// every full-screen advertisement in the frame after it showed (the level-flow tests).
#include <map>
#include <string>
#include <vector>

#include "engine/services/ad_sdk.h"

namespace fd::test {

class FakeAdSdk : public AdSdk {
 public:
  FakeAdSdk();

  bool auto_answer = false;

  // Shows and hides, in order: "show small", "hide success", "show high", "show appopen", ...
  std::vector<std::string> calls;
  // Everything else: "initialize", "create small", "load small", "destroy high", "load appopen", ...
  std::vector<std::string> requests;

  // ---- the test's side ----
  bool initializing() const { return bool(init_done_); }
  void complete_initialization();
  void change_app_state(AdAppState state);
  // Answers the oldest unanswered load of that placement; false when there is none.
  bool answer(const std::string& placement, bool fill);
  int pending(const std::string& placement) const;
  // Closes the full-screen advertisement on screen; false when none is.
  bool close();
  bool banner_visible(const std::string& placement) const;
  bool banner_exists(const std::string& placement) const;
  int count(const std::string& call) const;

  // ---- AdSdk ----
  void initialize(std::function<void()> on_complete) override;
  void set_app_state_handler(std::function<void(AdAppState)> handler) override { app_state_ = std::move(handler); }
  void run_in_next_frame(std::function<void()> fn) override { queue_.push_back(std::move(fn)); }
  BannerView create_banner(std::string_view unit_id, AdSize size, AdCorner corner) override;
  void load_banner(BannerView view, const AdRequest&) override;
  void show_banner(BannerView view) override;
  void hide_banner(BannerView view) override;
  void destroy_banner(BannerView view) override;
  void load_interstitial(std::string_view unit_id, const AdRequest&, AdLoadCallback done) override;
  void load_app_open(std::string_view unit_id, AdOrientation, const AdRequest&, AdLoadCallback done) override;
  bool can_show(FullScreenAd ad) const override;
  void show(FullScreenAd ad) override;
  void set_closed_handler(FullScreenAd ad, std::function<void()> handler) override;
  void destroy(FullScreenAd ad) override;
  void begin_frame(World& world) override;

 private:
  struct Banner {
    std::string placement;
    bool shown = false;
  };
  struct Full {
    std::string placement;
    bool shown = false;
    std::function<void()> closed;
  };
  struct Load {
    std::string placement;
    AdLoadCallback done;
  };
  std::string placement(std::string_view unit) const;
  void load(std::string_view unit, AdLoadCallback done);

  std::map<std::string, std::string> placements_;  // unit -> placement
  std::function<void()> init_done_;
  std::function<void(AdAppState)> app_state_;
  std::vector<std::function<void()>> queue_;
  std::map<uint32_t, Banner> banners_;
  std::map<uint32_t, Full> full_;
  std::vector<Load> loads_;
  uint32_t next_ = 1;
  FullScreenAd on_screen_;
  bool close_next_frame_ = false;
};

}  // namespace fd::test
