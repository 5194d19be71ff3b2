/*
 * Prints the local ad network's state as JSON and compares one placement's state with an expected
 * word. Both commands fetch the network through the same helper and stop with its outcome when the
 * world has none. They only read: the lists of banner views and full-screen pages are walked
 * afresh on each call, and nothing is kept in between.
 */
#include "engine/services/ads_console.h"

#include <algorithm>
#include <array>

#include "engine/console/console.h"
#include "engine/console/console_json.h"
#include "engine/scene/world.h"
#include "engine/services/local_ad_network.h"

namespace fd {
namespace {

using nlohmann::json;
using Banner = LocalAdNetwork::BannerState;
using Page = LocalAdNetwork::FullScreenState;

// Spelled exactly as placement and kind return them, since state_of compares the strings. A word
// listed here that neither returns would read as absent.
constexpr std::array<const char*, 5> kViews = {"small", "loading", "success", "interstitial", "appopen"};

// Which of the game's placements a banner view is, by its size and corner.
const char* placement(const Banner& b) {
  if (b.size == kStandardBanner) return "small";
  if (b.size == kMediumRectangle) return b.corner == AdCorner::TopRight ? "loading" : "success";
  // "other" is not in kViews, so a banner of another size appears in print ads but cannot be named
  // in expect ad.
  return "other";
}

const char* kind(const Page& p) { return p.app_open ? "appopen" : "interstitial"; }

Outcome network(Console& c, LocalAdNetwork*& out) {
  // The pointer is null when the lookup finds nothing, so callers return the outcome before
  // touching it.
  out = c.world().system<LocalAdNetwork>();
  if (!out) return Console::unavailable("the ad console", "this run has no ad network");
  return Outcome::done();
}

Outcome print_ads(Console& c, Console::Args a, std::string& out) {
  if (!a.empty()) return Outcome::error("usage: print ads");
  LocalAdNetwork* ads = nullptr;
  if (Outcome o = network(c, ads); !o.is_done()) return o;
  json banners = json::array();
  for (const Banner& b : ads->banners()) {
    banners.push_back({{"view", placement(b)}, {"unit", b.unit}, {"size", {b.size.width, b.size.height}},
                       {"corner", b.corner == AdCorner::TopRight ? "top-right" : "top-left"}, {"shown", b.shown},
                       {"filled", b.filled}, {"visible", b.on_screen()}, {"creative", b.creative}});
  }
  json pages = json::array();
  json on_screen = nullptr;
  for (const Page& p : ads->full_screen()) {
    pages.push_back({{"view", kind(p)}, {"unit", p.unit}, {"presented", p.presented}, {"spent", p.spent},
                     {"creative", p.creative}});
    // Stays a JSON null when no page is presented.
    if (p.presented) on_screen = kind(p);
  }
  out = to_json_line({{"online", c.world().app().online()}, {"banners", banners}, {"fullScreen", pages},
                      {"onScreen", on_screen}});
  return Outcome::done();
}

std::string state_of(const LocalAdNetwork& ads, std::string_view view) {
  // Several views can share a word, so one of them on screen is enough for "visible", and one that
  // merely exists for "hidden".
  bool any = false, visible = false;
  for (const Banner& b : ads.banners()) {
    if (placement(b) != view) continue;
    any = true;
    visible = visible || b.on_screen();
  }
  for (const Page& p : ads.full_screen()) {
    // A page already closed but not yet destroyed does not count: alone it gives "absent", and
    // beside a freshly loaded one of the same kind the answer is "hidden".
    if (kind(p) != view || (p.spent && !p.presented)) continue;
    any = true;
    visible = visible || p.presented;
  }
  return visible ? "visible" : any ? "hidden" : "absent";
}

Outcome ad_condition(Console& c, Console::Args a) {
  const char* usage = "usage: expect ad small|loading|success|interstitial|appopen visible|hidden|absent";
  if (a.size() != 2) return Outcome::error(usage);
  std::string view = c.expand(a[0]), want = c.expand(a[1]);
  // A misspelt view or state is a usage error rather than a failed expectation.
  if (std::find(kViews.begin(), kViews.end(), view) == kViews.end()) return Outcome::error(usage);
  if (want != "visible" && want != "hidden" && want != "absent") return Outcome::error(usage);
  LocalAdNetwork* ads = nullptr;
  if (Outcome o = network(c, ads); !o.is_done()) return o;
  std::string have = state_of(*ads, view);
  if (have == want) return Outcome::done();
  return Outcome::failed("the " + view + " ad " + want, "it is " + have);
}

}  // namespace

void add_ads_console_commands(Console& console) {
  console.add_print("ads", print_ads);
  console.add_condition("ad", ad_condition);
}

}  // namespace fd
