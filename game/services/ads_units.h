#pragma once
// The ad identifiers of the game: one unit per placement and the network's application identifier
// (configuration only: the controller never reads AD_APP_ID). Class-wide values, the configured ones
// until the ad controller's test mode replaces them with the network's test identifiers; the
// component itself only lets the console read them (`print @AdManager AdsUnits::AD_BANNER`).
#include <string>

#include "engine/scene/type_info.h"

namespace fd {

class AdsUnits : public Component {
 public:
  static std::string GAME_BUNDLE_ID;
  static std::string AD_APP_ID;
  static std::string AD_BANNER;
  static std::string AD_LOADING_BANNER;
  static std::string AD_SUCCESS_BANNER;
  static std::string AD_INTERSTITIAL_LOW;
  static std::string AD_INTERSTITIAL_HIGH;
  static std::string AD_APP_OPEN;

  // Every identifier but GAME_BUNDLE_ID becomes the network's test identifier of its kind.
  static void use_test_ids();
  // Back to the configured identifiers (a run starts with them).
  static void use_configured_ids();

  // GAME_BUNDLE_ID mirrors the scene's store identity.
  void on_create() override;

  static void describe(TypeBuilder<AdsUnits>& t);
};

}  // namespace fd
