#pragma once
// The game's own ad network: it serves the publisher's creatives (pictures of its other apps, drawn
// by the picture tool) and draws them in the interface: banner views at their corner, full-screen
// interstitials, and the app-open page whose close button comes after a short countdown; pressing a
// creative opens the advertised app's store page. It answers
// only while the device is online (world.app().online()): initialisation waits for a network, and
// a load made or finishing offline fails. A load ends a few frames after it was asked for, and a
// share of them fails ("no fill"), drawn from the network's own seeded generator, so every run with
// the same seed repeats exactly.
//
// Identifiers have the form "lan-pub-<16 digits>/<10 digits>" (units) and "lan-pub-<16 digits>~<10
// digits>" (applications); a unit of another form never loads. The test identifiers below always
// load (they still fail at the configured rate, as a test network's fill does).
//
// The app-state handler follows world.app().foreground(), which the window's minimise and restore
// and the console's `app background|foreground` drive.
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/services/ad_sdk.h"

namespace fd {

namespace ad_test_ids {
inline constexpr std::string_view kApp = "lan-pub-0000000000000000~0000000000";
inline constexpr std::string_view kBanner = "lan-pub-0000000000000000/0000000001";
inline constexpr std::string_view kInterstitial = "lan-pub-0000000000000000/0000000002";
inline constexpr std::string_view kAppOpen = "lan-pub-0000000000000000/0000000003";
}  // namespace ad_test_ids

// Whether text has the network's unit identifier form.
bool is_ad_unit_id(std::string_view text);
// The store page of the app a creative advertises ("ad_banner_busride" -> its market link); empty
// for a name that is no creative of the network.
std::string ad_store_link(std::string_view creative);

struct LocalAdNetworkOptions {
  int init_frames = 5;        // online frames from initialize to its completion
  int load_frames = 10;       // frames from a load to its result
  float fail_rate = 0.1f;     // share of loads that end with "no fill", 0..1
  uint64_t seed = 1;
  float close_countdown = 3;  // real seconds before the app-open page can be closed
};

class LocalAdNetwork : public AdSdk {
 public:
  // Interface canvas units per density-independent pixel: the 1080 units of the reference screen's
  // height stand for 720 dp, so a 1280 x 720 window shows an ad at one pixel per dp, as a desktop
  // browser does, and the creatives (drawn at one pixel per dp) unscaled. At a phone's density
  // (about 430 dp high) the rectangles would take over half the screen and the small banner would
  // lie over the play screen's top row of buttons.
  static constexpr float kUnitsPerDp = 1.5f;
  static constexpr int kCanvasOrder = 1000;  // above every canvas of the game

  explicit LocalAdNetwork(World& world, LocalAdNetworkOptions options = {});
  ~LocalAdNetwork() override;

  void initialize(std::function<void()> on_complete) override;
  void set_app_state_handler(std::function<void(AdAppState)> handler) override;
  void run_in_next_frame(std::function<void()> fn) override;
  BannerView create_banner(std::string_view unit_id, AdSize size, AdCorner corner) override;
  void load_banner(BannerView view, const AdRequest& request) override;
  void show_banner(BannerView view) override;
  void hide_banner(BannerView view) override;
  void destroy_banner(BannerView view) override;
  void load_interstitial(std::string_view unit_id, const AdRequest& request, AdLoadCallback done) override;
  void load_app_open(std::string_view unit_id, AdOrientation orientation, const AdRequest& request,
                     AdLoadCallback done) override;
  bool can_show(FullScreenAd ad) const override;
  void show(FullScreenAd ad) override;
  void set_closed_handler(FullScreenAd ad, std::function<void()> handler) override;
  void destroy(FullScreenAd ad) override;

  // Start of each frame: the next-frame queue, the app state, initialisation, finished loads and
  // the app-open countdown.
  void begin_frame(World& world) override;

  void set_fail_rate(float rate) { options_.fail_rate = rate; }

  // ---- what is there, for the console ----
  struct BannerState {
    BannerView view;
    std::string unit;
    AdSize size;
    AdCorner corner = AdCorner::TopLeft;
    bool shown = false;   // asked to show
    bool filled = false;  // its advertisement arrived
    std::string creative; // picture name once filled
    bool on_screen() const { return shown && filled; }
  };
  struct FullScreenState {
    FullScreenAd ad;
    bool app_open = false;
    std::string unit;
    bool presented = false;  // on screen now
    bool spent = false;      // shown and closed
    std::string creative;
  };
  std::vector<BannerState> banners() const { return banners_; }
  std::vector<FullScreenState> full_screen() const;
  // The page on screen, or none.
  FullScreenAd presented() const { return presented_; }
  // Closes the page on screen as its close button does; false when there is none, or the app-open
  // countdown is still running.
  bool close_presented();

 private:
  struct FullScreen {
    FullScreenState state;
    std::function<void()> closed;
  };
  struct PendingLoad {
    uint64_t due_frame = 0;
    BannerView banner;  // a banner load, else a full-screen one
    bool app_open = false;
    std::string unit;
    AdLoadCallback done;
  };

  BannerState* find(BannerView view);
  FullScreen* find(FullScreenAd ad);
  const FullScreen* find(FullScreenAd ad) const;
  void queue_load(PendingLoad load);
  void finish_loads();
  // Empty when the load fills, else why not.
  std::string load_problem(const std::string& unit);
  std::string pick_creative(const char* kind);

  // ---- drawing: one kept canvas with a child per banner view and one page ----
  SceneObject& canvas();
  SceneObject* view_object(uint32_t id) const;
  void draw_banner(const BannerState& b);
  void draw_page();
  void drop_object(uint32_t id);

  World& world_;
  LocalAdNetworkOptions options_;
  std::mt19937_64 random_;
  uint64_t frame_ = 0;
  uint32_t next_id_ = 1;

  std::mutex queue_mutex_;
  std::vector<std::function<void()>> queue_;

  std::function<void(AdAppState)> app_state_handler_;
  bool seen_foreground_ = true;
  bool seen_first_frame_ = false;

  std::vector<std::function<void()>> init_waiting_;
  int init_frames_left_ = -1;  // -1: not initialising

  std::vector<BannerState> banners_;
  std::vector<FullScreen> full_;
  std::vector<PendingLoad> loads_;
  FullScreenAd presented_;
  double presented_at_ = 0;  // unscaled seconds

  ObjectId canvas_;
  std::vector<std::pair<uint32_t, ObjectId>> objects_;  // banner or page id -> its object
};

}  // namespace fd
