/*
 * Simulates an ad network inside the frame loop: load requests are recorded, and begin_frame
 * answers them some frames later. Each frame runs the queued functions, reports a foreground
 * change, advances initialisation and then finishes the loads that are due, in that order. A
 * banner is filled in place, while a full-screen load yields a handle that show presents and
 * close_presented spends. Only the function queue has a lock, so the other calls belong on the
 * frame loop's thread.
 */
#include "engine/services/local_ad_network.h"

#include <algorithm>
#include <cctype>

namespace fd {
namespace {

// The publisher's other apps whose creatives the network serves (pictures "ad_<kind>_<app>"), with
// their store packages.
struct AdvertisedApp {
  const char* key;
  const char* package;
};
constexpr AdvertisedApp kApps[] = {{"puppycare", "com.familydays.puppycare"},
                                   {"littlechefs", "com.familydays.littlechefs"},
                                   {"busride", "com.familydays.busride"}};

bool digits(std::string_view s) {
  // An empty string is not a number here, although all_of alone would accept it.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

const char* ad_app_state_name(AdAppState state) {
  return state == AdAppState::Foreground ? "Foreground" : "Background";
}

bool is_ad_unit_id(std::string_view text) {
  constexpr std::string_view prefix = "lan-pub-";
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  // After the prefix come 16 digits, a slash and 10 digits: 16 + 1 + 10 = 27. The length is tested
  // first, which keeps the index and both substrings in range.
  return text.size() == 27 && text[16] == '/' && digits(text.substr(0, 16)) && digits(text.substr(17));
}

LocalAdNetwork::LocalAdNetwork(World& world, LocalAdNetworkOptions options)
    : world_(world), options_(options), random_(options.seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(std::function<void()> on_complete) {
  if (on_complete) init_waiting_.push_back(std::move(on_complete));
  // Only the first call starts the countdown, where -1 stands for not started; a later call just
  // adds its callback.
  if (init_frames_left_ == -1) init_frames_left_ = options_.init_frames;
}

void LocalAdNetwork::set_app_state_handler(std::function<void(AdAppState)> handler) {
  app_state_handler_ = std::move(handler);
}

void LocalAdNetwork::run_in_next_frame(std::function<void()> fn) {
  std::lock_guard lock(queue_mutex_);
  queue_.push_back(std::move(fn));
}

BannerView LocalAdNetwork::create_banner(std::string_view unit_id, AdSize size, AdCorner corner) {
  BannerState b;
  // Banners and full-screen pages take their numbers from one counter, so an id passed to
  // drop_object cannot mean one of each.
  b.view = BannerView{next_id_++};
  b.unit = std::string(unit_id);
  b.size = size;
  b.corner = corner;
  banners_.push_back(b);
  draw_banner(b);
  return b.view;
}

void LocalAdNetwork::load_banner(BannerView view, const AdRequest&) {
  // The unit is copied from the view, so a view that is already gone queues nothing.
  if (!find(view)) return;
  PendingLoad load;
  load.banner = view;
  load.unit = find(view)->unit;
  queue_load(std::move(load));
}

void LocalAdNetwork::show_banner(BannerView view) {
  if (BannerState* b = find(view)) {
    b->shown = true;
    draw_banner(*b);
  }
}

void LocalAdNetwork::hide_banner(BannerView view) {
  if (BannerState* b = find(view)) {
    b->shown = false;
    draw_banner(*b);
  }
}

void LocalAdNetwork::destroy_banner(BannerView view) {
  std::erase_if(banners_, [&](const BannerState& b) { return b.view == view; });
  std::erase_if(loads_, [&](const PendingLoad& l) { return l.banner == view; });
  drop_object(view.id);
}

void LocalAdNetwork::load_interstitial(std::string_view unit_id, const AdRequest&, AdLoadCallback done) {
  PendingLoad load;
  load.unit = std::string(unit_id);
  load.done = std::move(done);
  queue_load(std::move(load));
}

void LocalAdNetwork::load_app_open(std::string_view unit_id, AdOrientation, const AdRequest&, AdLoadCallback done) {
  PendingLoad load;
  load.app_open = true;
  load.unit = std::string(unit_id);
  load.done = std::move(done);
  queue_load(std::move(load));
}

bool LocalAdNetwork::can_show(FullScreenAd ad) const {
  const FullScreen* f = find(ad);
  return f && !f->state.presented && !f->state.spent;
}

void LocalAdNetwork::show(FullScreenAd ad) {
  // One page at a time: a second show while a page is up is dropped, as the platform would.
  FullScreen* f = find(ad);
  if (!f || !can_show(ad) || presented_) return;
  f->state.presented = true;
  presented_ = ad;
  // close_presented measures the countdown from this moment, on the same unscaled clock.
  presented_at_ = world_.time().unscaled_time;
  world_.app().set_covered(true);
  draw_page();
}

void LocalAdNetwork::set_closed_handler(FullScreenAd ad, std::function<void()> handler) {
  if (FullScreen* f = find(ad)) f->closed = std::move(handler);
}

void LocalAdNetwork::destroy(FullScreenAd ad) {
  // Destroying the page on screen uncovers the app but does not run its closed handler; only
  // close_presented does that.
  if (presented_ == ad) {
    presented_ = {};
    world_.app().set_covered(false);
    drop_object(ad.id);
  }
  std::erase_if(full_, [&](const FullScreen& f) { return f.state.ad == ad; });
}

bool LocalAdNetwork::close_presented() {
  FullScreen* f = find(presented_);
  if (!f) return false;
  // Only app-open pages wait. With a countdown of 5, a page presented at 12 refuses to close at
  // 16, since 4 < 5, and closes from 17 on.
  if (f->state.app_open && world_.time().unscaled_time - presented_at_ < options_.close_countdown) return false;
  // All state is settled before the handler runs, so the handler can show another page: with
  // presented_ still set, show would drop the request.
  f->state.presented = false;
  f->state.spent = true;
  drop_object(presented_.id);
  presented_ = {};
  world_.app().set_covered(false);
  // The handler may load or destroy advertisements, which moves full_: run a copy.
  if (std::function<void()> closed = f->closed) closed();
  return true;
}

std::vector<LocalAdNetwork::FullScreenState> LocalAdNetwork::full_screen() const {
  std::vector<FullScreenState> out;
  for (const FullScreen& f : full_) out.push_back(f.state);
  return out;
}

void LocalAdNetwork::begin_frame(World& world) {
  ++frame_;
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(queue_mutex_);
    // Taken out under the lock and run after it is released, so a queued function can call
    // run_in_next_frame without deadlock. What it adds waits for the next frame.
    due.swap(queue_);
  }
  for (auto& fn : due) fn();

  bool foreground = world.app().foreground();
  // The first frame only records the state, so the handler is not called for the starting one.
  // Frames are compared with each other, so a change undone between two of them goes unseen.
  if (seen_first_frame_ && foreground != seen_foreground_ && app_state_handler_) {
    app_state_handler_(foreground ? AdAppState::Foreground : AdAppState::Background);
  }
  seen_first_frame_ = true;
  seen_foreground_ = foreground;

  // Offline frames do not count. With 2 frames left, the second online frame reaches 0 and
  // completes in that same frame.
  if (init_frames_left_ > 0 && world.app().online()) --init_frames_left_;
  if (init_frames_left_ == 0) {
    init_frames_left_ = -2;  // done; later initialize calls complete at once
    std::vector<std::function<void()>> waiting;
    // The list is emptied and the state marked done before the callbacks run, so one that calls
    // initialize again neither restarts the countdown nor grows this loop; it is answered next
    // frame.
    waiting.swap(init_waiting_);
    for (auto& fn : waiting) fn();
  } else if (init_frames_left_ == -2 && !init_waiting_.empty()) {
    std::vector<std::function<void()>> waiting;
    waiting.swap(init_waiting_);
    for (auto& fn : waiting) fn();
  }

  finish_loads();
  // Redrawn every frame while it is up, because this is the kind of page with a countdown.
  if (FullScreen* f = find(presented_); f && f->state.app_open) draw_page();
}

void LocalAdNetwork::queue_load(PendingLoad load) {
  // At least one frame ahead: with load_frames at 0, a load queued in frame 10 is due in frame 11.
  // A load requested from a load callback is therefore not finished in the same pass.
  load.due_frame = frame_ + uint64_t(std::max(1, options_.load_frames));
  loads_.push_back(std::move(load));
}

std::string LocalAdNetwork::load_problem(const std::string& unit) {
  // These two failures return before the draw, so they leave the seeded sequence where it was.
  if (!world_.app().online()) return "no network";
  if (!is_ad_unit_id(unit)) return "unknown ad unit \"" + unit + "\"";
  // Drawn for every load that reaches the network, so a seed gives the same run each time.
  double roll = double(random_() % 1000000) / 1000000.0;
  // The roll runs from 0 to 0.999999, so a rate of 0 lets every load through and a rate of 1 fails
  // them all.
  if (roll < options_.fail_rate) return "no fill";
  return {};
}

std::string LocalAdNetwork::pick_creative(const char* kind) {
  // Takes a further draw from the same generator, so a filled load uses two. The result reads like
  // "ad_full_busride", the form ad_store_link takes apart.
  return std::string("ad_") + kind + "_" + kApps[random_() % std::size(kApps)].key;
}

std::string ad_store_link(std::string_view creative) {
  for (const AdvertisedApp& app : kApps) {
    std::string_view key = app.key;
    // The key must be a whole last part: in "ad_full_busride" the character before "busride" is
    // the underscore at index 7. The size test keeps that index from going below zero. A name that
    // matches no app gives an empty link.
    if (creative.size() > key.size() && creative.ends_with(key) && creative[creative.size() - key.size() - 1] == '_') {
      return std::string("market://details?id=") + app.package;
    }
  }
  return {};
}

void LocalAdNetwork::finish_loads() {
  // Due loads leave loads_ before any callback runs, because a callback may queue a load or
  // destroy a banner, and both change that list.
  std::vector<PendingLoad> due;
  for (auto it = loads_.begin(); it != loads_.end();) {
    if (it->due_frame <= frame_) {
      due.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& load : due) {
    std::string problem = load_problem(load.unit);
    // A set banner handle marks a banner load; full-screen loads leave it at zero.
    if (load.banner) {
      BannerState* b = find(load.banner);
      // The view can be missing even though destroy_banner cancels its loads: an earlier callback
      // in this loop may have destroyed it after its load was moved to due.
      if (!b || !problem.empty()) continue;  // a banner that found nothing stays empty
      b->filled = true;
      b->creative = pick_creative(b->size == kStandardBanner ? "banner" : "rect");
      draw_banner(*b);
      continue;
    }
    AdLoadResult result;
    result.error = problem;
    if (problem.empty()) {
      FullScreen f;
      f.state.ad = FullScreenAd{next_id_++};
      f.state.app_open = load.app_open;
      f.state.unit = load.unit;
      f.state.creative = pick_creative("full");
      full_.push_back(std::move(f));
      result.ad = full_.back().state.ad;
    }
    // Called once the page is stored in full_, so the callback can show it or set its closed
    // handler straight away. On failure the handle stays zero and the error says why.
    if (load.done) load.done(result);
  }
}

LocalAdNetwork::BannerState* LocalAdNetwork::find(BannerView view) {
  for (BannerState& b : banners_) {
    if (b.view == view) return &b;
  }
  return nullptr;
}

LocalAdNetwork::FullScreen* LocalAdNetwork::find(FullScreenAd ad) {
  for (FullScreen& f : full_) {
    // The test for a zero handle lets begin_frame and close_presented pass presented_ when no page
    // is up and get null.
    if (f.state.ad == ad && ad) return &f;
  }
  return nullptr;
}

const LocalAdNetwork::FullScreen* LocalAdNetwork::find(FullScreenAd ad) const {
  // The cast lets both versions share one search, which changes nothing; the result is handed back
  // as const.
  return const_cast<LocalAdNetwork*>(this)->find(ad);
}

}  // namespace fd
