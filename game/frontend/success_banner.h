#pragma once
// The promotional banner of the success panel: each showing puts up the next picture of the
// publisher's other apps (BannerNo is class-wide and lives as long as the application, so each new
// play scene's banner moves on, wrapping after the last), and a press opens the store page of the
// app on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class Image;

// The store page the banner opens for an app's package id, or empty when the id is not a plain
// package name (letters, digits, '_' and '.'), which could smuggle more into the link.
std::string promo_link(const std::string& package_id);

class SuccessBanner : public Component {
 public:
  // Index of the next picture to show; 0 when the application starts.
  static int32_t BannerNo;

  Ref<Image> BannerImage;
  std::vector<PictureAsset> BannerSprites;  // at least one
  std::vector<std::string> Bannerurl;       // package id of the app of each picture, in step

  // The banner's button: the store page of the picture shown last.
  void BannerLink();

  void start() override;

  static void describe(TypeBuilder<SuccessBanner>& t);
};

}  // namespace fd
