/*
 * Runs console scripts against a world with a local ad network and checks the exit status and the
 * printed text. The tests change ads and analytics directly through the services, then each script
 * reads that state through a fresh console on the same world, so effects carry over from one run
 * to the next. Status 0 means the expectations held, 1 that one failed, and 2 that a command could
 * not be carried out as written or lacked its service.
 */
#include "engine/services/ads_console.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/all_types.h"
#include "engine/console/console.h"
#include "engine/services/analytics_console.h"
#include "engine/services/file_analytics.h"
#include "engine/services/local_ad_network.h"

namespace fd {
namespace {

struct Ran {
  int status;
  std::string out, err;
};

class AdsConsole : public ::testing::Test {
 protected:
  // The world is online and the fail rate is 0, so that loads of the test units fill and the
  // visibility checks don't depend on chance.
  AdsConsole() {
    register_all_types(types_);
    world_.app().set_online(true);
    LocalAdNetworkOptions options;
    options.fail_rate = 0;
    ads_ = &world_.add_system<LocalAdNetwork>(world_, options);
  }
  Ran run(const std::string& script) {
    std::ostringstream out, err;
    Console console(world_, out, err);
    add_ads_console_commands(console);
    add_analytics_console_commands(console);
    int status = console.run(script);
    return {status, out.str(), err.str()};
  }

  // Declared before world_, which is constructed from it; members are initialised in this order
  // and destroyed in reverse.
  TypeRegistry types_;
  World world_{types_};
  LocalAdNetwork* ads_ = nullptr;
};

TEST_F(AdsConsole, ExpectAdTellsVisibleHiddenAndAbsentForEachPlacement) {
  EXPECT_EQ(run("expect ad small absent\nexpect ad interstitial absent\nexpect ad appopen absent").status, 0);
  BannerView small = ads_->create_banner(ad_test_ids::kBanner, kStandardBanner, AdCorner::TopRight);
  BannerView success = ads_->create_banner(ad_test_ids::kBanner, kMediumRectangle, AdCorner::TopLeft);
  ads_->load_banner(small, AdRequest{});
  ads_->show_banner(small);
  ads_->show_banner(success);  // shown but never loaded: nothing on screen
  FullScreenAd ad;
  ads_->load_interstitial(ad_test_ids::kInterstitial, AdRequest{}, [&](const AdLoadResult& r) { ad = r.ad; });
  // No frame has run since the loads were asked for, so the banner is hidden though shown, and the
  // interstitial doesn't exist yet.
  EXPECT_EQ(run("expect ad small hidden\nexpect ad loading absent\nexpect ad interstitial absent").status, 0);
  // Ten frames outlast the load delay. The filled banner appears, the one never loaded stays
  // hidden, and the interstitial changes from absent to hidden because it is loaded but not shown.
  EXPECT_EQ(run("frames 10\nexpect ad small visible\nexpect ad success hidden\nexpect ad interstitial hidden").status, 0);
  ads_->show(ad);
  Ran shown = run("expect ad interstitial visible\nexpect ad appopen absent\nprint ads");
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find(R"("onScreen":"interstitial")"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find(R"("view":"success","visible":false)"), std::string::npos) << shown.out;

  Ran failed = run("expect ad small hidden");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("it is visible"), std::string::npos) << failed.err;
  // An unknown placement or state word is a usage error with status 2, kept apart from an
  // expectation that fails with 1.
  EXPECT_EQ(run("expect ad banner visible").status, 2);
  EXPECT_EQ(run("expect ad small shown").status, 2);
}

TEST_F(AdsConsole, ExpectEventSeesTheEventsSinceTheLastLogClear) {
  // No analytics system has been added yet, so the command reports that instead of treating the
  // event as missing.
  Ran without = run("expect event \"level_up3\"");
  EXPECT_EQ(without.status, 2);
  EXPECT_NE(without.err.find("not available"), std::string::npos);

  // mkdtemp replaces the X characters in place, so this must be a writable array and not a pointer
  // to a literal.
  char folder[] = "/tmp/fd_events_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  FileAnalyticsOptions options;
  options.path = std::string(folder) + "/analytics.log";
  auto& analytics = world_.add_system<FileAnalytics>(options);
  EXPECT_EQ(run("expect noevent").status, 0);
  analytics.log_event("level_up3");
  EXPECT_EQ(run("expect event \"level_up3\"\nexpect noevent \"level_up4\"").status, 0);
  // Without a name, noevent demands that nothing at all was logged, and the failure lists the
  // events it found.
  Ran failed = run("expect noevent");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find(R"(["level_up3"])"), std::string::npos) << failed.err;
  EXPECT_EQ(run("log clear\nexpect noevent \"level_up3\"").status, 0);
  EXPECT_EQ(run("expect event").status, 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fd
