/*
 * Holds the identifiers that the ad requests read at the moment they are made, so switching the
 * set affects later requests and leaves loaded ads alone. The constants keep the configured set
 * apart from the changeable statics, which lets use_configured_ids() restore what use_test_ids()
 * overwrote. The bundle identifier stays outside both switches.
 */
#include "game/services/ads_units.h"

#include "engine/services/local_ad_network.h"
#include "game/core/store_identity.h"

namespace fd {
namespace {

// The game's units on the publisher's ad network account.
constexpr const char* kAppId = "lan-pub-4815162342001001~7310000000";
constexpr const char* kBanner = "lan-pub-4815162342001001/7310000001";
constexpr const char* kLoadingBanner = "lan-pub-4815162342001001/7310000002";
constexpr const char* kSuccessBanner = "lan-pub-4815162342001001/7310000003";
constexpr const char* kInterstitialLow = "lan-pub-4815162342001001/7310000004";
constexpr const char* kInterstitialHigh = "lan-pub-4815162342001001/7310000005";
constexpr const char* kAppOpen = "lan-pub-4815162342001001/7310000006";

}  // namespace

std::string AdsUnits::GAME_BUNDLE_ID = StoreNames{}.package_id;  // until the scene's own is read
// The constants are fixed at compile time, so these copies do not depend on the order in which
// statics are initialised.
std::string AdsUnits::AD_APP_ID = kAppId;
std::string AdsUnits::AD_BANNER = kBanner;
std::string AdsUnits::AD_LOADING_BANNER = kLoadingBanner;
std::string AdsUnits::AD_SUCCESS_BANNER = kSuccessBanner;
std::string AdsUnits::AD_INTERSTITIAL_LOW = kInterstitialLow;
std::string AdsUnits::AD_INTERSTITIAL_HIGH = kInterstitialHigh;
std::string AdsUnits::AD_APP_OPEN = kAppOpen;

void AdsUnits::use_test_ids() {
  AD_APP_ID = ad_test_ids::kApp;
  // In test mode the three banner placements share one unit, and the two interstitial tiers share
  // another.
  AD_BANNER = AD_LOADING_BANNER = AD_SUCCESS_BANNER = ad_test_ids::kBanner;
  AD_INTERSTITIAL_LOW = AD_INTERSTITIAL_HIGH = ad_test_ids::kInterstitial;
  AD_APP_OPEN = ad_test_ids::kAppOpen;
}

void AdsUnits::use_configured_ids() {
  AD_APP_ID = kAppId;
  AD_BANNER = kBanner;
  AD_LOADING_BANNER = kLoadingBanner;
  AD_SUCCESS_BANNER = kSuccessBanner;
  AD_INTERSTITIAL_LOW = kInterstitialLow;
  AD_INTERSTITIAL_HIGH = kInterstitialHigh;
  AD_APP_OPEN = kAppOpen;
}

// Replaces the default set at static initialisation; a later creation overwrites it again.
void AdsUnits::on_create() { GAME_BUNDLE_ID = store_links::identity(world()).package_id; }

void AdsUnits::describe(TypeBuilder<AdsUnits>& t) {
  t.class_field("GAME_BUNDLE_ID", &GAME_BUNDLE_ID).class_field("AD_APP_ID", &AD_APP_ID);
  t.class_field("AD_BANNER", &AD_BANNER).class_field("AD_LOADING_BANNER", &AD_LOADING_BANNER);
  t.class_field("AD_SUCCESS_BANNER", &AD_SUCCESS_BANNER).class_field("AD_INTERSTITIAL_LOW", &AD_INTERSTITIAL_LOW);
  t.class_field("AD_INTERSTITIAL_HIGH", &AD_INTERSTITIAL_HIGH).class_field("AD_APP_OPEN", &AD_APP_OPEN);
}

}  // namespace fd
