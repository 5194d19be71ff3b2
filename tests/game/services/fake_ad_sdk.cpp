/*
 * Keeps the state behind a scripted ad network: a load waits in a list until answer() turns it
 * into a numbered full-screen ad or an error, and a filled ad stays on record until it is
 * destroyed. Banners and full-screen ads draw their ids from one counter. Requests naming an
 * unknown id do nothing and leave no record. With auto_answer on, initialization and loads
 * complete inside the call itself, while closing an ad waits for begin_frame().
 */
#include "tests/game/services/fake_ad_sdk.h"

#include <algorithm>

#include "game/services/ads_units.h"

namespace fd::test {

FakeAdSdk::FakeAdSdk() {
  placements_ = {{AdsUnits::AD_BANNER, "small"},         {AdsUnits::AD_LOADING_BANNER, "loading"},
                 {AdsUnits::AD_SUCCESS_BANNER, "success"}, {AdsUnits::AD_INTERSTITIAL_LOW, "low"},
                 {AdsUnits::AD_INTERSTITIAL_HIGH, "high"}, {AdsUnits::AD_APP_OPEN, "appopen"}};
}

// A unit outside the table comes back as "unit " plus its id, so an unexpected unit stands out in
// the recorded strings.
std::string FakeAdSdk::placement(std::string_view unit) const {
  auto it = placements_.find(std::string(unit));
  return it == placements_.end() ? "unit " + std::string(unit) : it->second;
}

void FakeAdSdk::complete_initialization() {
  // The callback is taken out before it runs, so a second call does nothing and initializing()
  // already reads false inside the callback.
  if (auto done = std::exchange(init_done_, nullptr)) done();
}

void FakeAdSdk::change_app_state(AdAppState state) {
  if (app_state_) app_state_(state);
}

bool FakeAdSdk::answer(const std::string& name, bool fill) {
  auto it = std::find_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.placement == name; });
  if (it == loads_.end()) return false;
  Load load = std::move(*it);
  // The load leaves the list before its callback runs: the callback may ask for another load,
  // which appends to loads_ and could invalidate the iterator.
  loads_.erase(it);
  AdLoadResult result;
  if (fill) {
    result.ad = FullScreenAd{next_++};
    full_[result.ad.id] = Full{name, false, nullptr};
  } else {
    result.error = "no fill";
  }
  load.done(result);
  return true;
}

int FakeAdSdk::pending(const std::string& name) const {
  return int(std::count_if(loads_.begin(), loads_.end(), [&](const Load& l) { return l.placement == name; }));
}

bool FakeAdSdk::close() {
  auto it = full_.find(on_screen_.id);
  if (it == full_.end()) return false;
  on_screen_ = {};
  // Runs a copy of the handler, because the handler may destroy the ad and with it the map entry
  // that holds the original.
  if (auto closed = it->second.closed) closed();
  return true;
}

bool FakeAdSdk::banner_visible(const std::string& name) const {
  return std::any_of(banners_.begin(), banners_.end(), [&](const auto& b) { return b.second.placement == name && b.second.shown; });
}

bool FakeAdSdk::banner_exists(const std::string& name) const {
  return std::any_of(banners_.begin(), banners_.end(), [&](const auto& b) { return b.second.placement == name; });
}

int FakeAdSdk::count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }

void FakeAdSdk::initialize(std::function<void()> on_complete) {
  requests.push_back("initialize");
  init_done_ = std::move(on_complete);
  if (auto_answer) complete_initialization();
}

BannerView FakeAdSdk::create_banner(std::string_view unit_id, AdSize, AdCorner) {
  BannerView view{next_++};
  banners_[view.id] = Banner{placement(unit_id), false};
  requests.push_back("create " + banners_[view.id].placement);
  return view;
}

void FakeAdSdk::load_banner(BannerView view, const AdRequest&) {
  if (banners_.count(view.id)) requests.push_back("load " + banners_[view.id].placement);
}

void FakeAdSdk::show_banner(BannerView view) {
  if (!banners_.count(view.id)) return;
  banners_[view.id].shown = true;
  calls.push_back("show " + banners_[view.id].placement);
}

void FakeAdSdk::hide_banner(BannerView view) {
  if (!banners_.count(view.id)) return;
  banners_[view.id].shown = false;
  calls.push_back("hide " + banners_[view.id].placement);
}

void FakeAdSdk::destroy_banner(BannerView view) {
  if (!banners_.count(view.id)) return;
  requests.push_back("destroy " + banners_[view.id].placement);
  banners_.erase(view.id);
}

void FakeAdSdk::load(std::string_view unit, AdLoadCallback done) {
  std::string name = placement(unit);
  requests.push_back("load " + name);
  loads_.push_back(Load{name, std::move(done)});
  // Answers the oldest load of this name, so one still pending from before auto_answer was
  // switched on goes first.
  if (auto_answer) answer(name, true);
}

void FakeAdSdk::load_interstitial(std::string_view unit_id, const AdRequest&, AdLoadCallback done) {
  load(unit_id, std::move(done));
}

void FakeAdSdk::load_app_open(std::string_view unit_id, AdOrientation, const AdRequest&, AdLoadCallback done) {
  load(unit_id, std::move(done));
}

bool FakeAdSdk::can_show(FullScreenAd ad) const {
  auto it = full_.find(ad.id);
  // shown stays set after the ad closes, so each ad can be shown once and the next show needs a
  // new load.
  return it != full_.end() && !it->second.shown;
}

void FakeAdSdk::show(FullScreenAd ad) {
  if (!can_show(ad)) return;
  Full& f = full_[ad.id];
  f.shown = true;
  on_screen_ = ad;
  calls.push_back("show " + f.placement);
  close_next_frame_ = auto_answer;
}

void FakeAdSdk::set_closed_handler(FullScreenAd ad, std::function<void()> handler) {
  if (full_.count(ad.id)) full_[ad.id].closed = std::move(handler);
}

void FakeAdSdk::destroy(FullScreenAd ad) {
  if (!full_.count(ad.id)) return;
  requests.push_back("destroy " + full_[ad.id].placement);
  // The closed handler goes with the entry, so close() cannot run it after this.
  full_.erase(ad.id);
  if (on_screen_ == ad) on_screen_ = {};
}

void FakeAdSdk::begin_frame(World&) {
  std::vector<std::function<void()>> due;
  // Swapping the queue out first makes work queued by a callback wait for the next frame and keeps
  // the loop's vector unchanged.
  due.swap(queue_);
  for (auto& fn : due) fn();
  // The flag is cleared before close() runs, so an ad shown by the closed handler can set it again
  // and be closed a frame later.
  if (std::exchange(close_next_frame_, false)) close();
}

}  // namespace fd::test
