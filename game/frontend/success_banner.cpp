/*
 * Puts up one picture per banner start and opens the store link of the app it shows. start uses
 * the class-wide BannerNo as its index and then moves it on, so BannerLink steps back by one to
 * find the package id at the same place in Bannerurl. promo_link checks that id before building
 * the link.
 */
#include "game/frontend/success_banner.h"


#include "engine/scene/world.h"
#include "engine/ui/image.h"

namespace fd {

int32_t SuccessBanner::BannerNo = 0;

namespace {

// The referrer tells the store that the visit came from this game's banner.
constexpr const char* kReferrer = "&referrer=utm_source=hollyhock";

bool plain_package_id(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string promo_link(const std::string& package_id) {
  if (!plain_package_id(package_id)) return {};
  return "market://details?id=" + package_id + kReferrer;
}

void SuccessBanner::start() {
  if (BannerSprites.empty()) {
    report_problem("BannerSprites is empty; the banner shows nothing");
    return;
  }
  // The index outlives the scene, and this banner may have fewer pictures than the last. With 3
  // pictures, successive starts show 0, 1 and 2; then 3 is out of range and becomes 0.
  if (BannerNo < 0 || size_t(BannerNo) >= BannerSprites.size()) BannerNo = 0;
  if (Image* image = get(BannerImage)) image->sprite = BannerSprites[size_t(BannerNo)];
  ++BannerNo;
}

void SuccessBanner::BannerLink() {
  // BannerNo has moved past the picture on screen.
  const int32_t shown = BannerNo - 1;
  // shown is -1 until a banner has put up a picture, and it can pass the end when Bannerurl is
  // shorter than BannerSprites.
  if (shown < 0 || size_t(shown) >= Bannerurl.size()) {
    report_problem("no package id in Bannerurl for picture " + std::to_string(shown));
    return;
  }
  const std::string link = promo_link(Bannerurl[size_t(shown)]);
  if (link.empty()) {
    report_problem("Bannerurl entry " + std::to_string(shown) + " \"" + Bannerurl[size_t(shown)] + "\" is not a package id");
    return;
  }
  world().app().open_link(link);
}

void SuccessBanner::describe(TypeBuilder<SuccessBanner>& t) {
  t.class_field("BannerNo", &SuccessBanner::BannerNo);
  t.field("BannerImage", &SuccessBanner::BannerImage)
      .field("BannerSprites", &SuccessBanner::BannerSprites)
      .field("Bannerurl", &SuccessBanner::Bannerurl);
  t.op("BannerLink", &SuccessBanner::BannerLink);
}

}  // namespace fd
