// The calls the splash and the loader make into the ad controller, and how the loader's bar shows
// a background load, on the shipped scenes.
#include <algorithm>

#include "engine/ui/image.h"
#include "game/frontend/loading_canvas.h"
#include "game/frontend/loading_script.h"
#include "tests/game/frontend/front_end_world.h"

namespace fd::front_end_test {
namespace {

long count(const std::vector<std::string>& calls, const std::string& op) {
  return std::count(calls.begin(), calls.end(), op);
}

TEST_F(FrontEnd, SplashAsksForTheAppOpenAdOnlyWhenItsBarIsFullAndUntilTheMenuOpens) {
  source_->missing = {"MainMenu"};
  open("Splash");
  frames(int(9.9f / kFrame));
  EXPECT_EQ(count(ad_calls(), "ShowAppOpenAd"), 0);
  EXPECT_LT(world_->get(the<LoadingCanvas>().FillImage)->fill_amount, 1.0f);

  // The menu cannot load: the splash asks again on every frame.
  frames(30);
  EXPECT_EQ(world_->scene_name(), "Splash");
  EXPECT_GT(count(ad_calls(), "ShowAppOpenAd"), 10);

  source_->missing.clear();
  frames(1);
  EXPECT_EQ(world_->scene_name(), "MainMenu");
  const long asked = count(ad_calls(), "ShowAppOpenAd");
  frames(5);
  EXPECT_EQ(count(ad_calls(), "ShowAppOpenAd"), asked) << "asked again after the splash had gone";
}

TEST_F(FrontEnd, LoaderShowsTheLoadingBannerForASecondBeforeItLoadsThePlayScene) {
  source_->progress = {0.5f, 0.95f, 1.0f};
  open("Loading");
  ASSERT_EQ(the<LoadingScript>().sceneToLoad, "MainScene");
  Image* bar = world_->get(the<LoadingScript>().loadingFiller)->get<Image>();
  frames(1);
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"ShowLoadingBanner"});

  std::vector<float> shown;
  int frames_on_loader = 0;
  while (world_->scene_name() == "Loading" && frames_on_loader < 300) {
    frames(1);
    ++frames_on_loader;
    if (world_->scene_name() == "Loading" && (shown.empty() || shown.back() != bar->fill_amount)) {
      shown.push_back(bar->fill_amount);
    }
  }
  ASSERT_EQ(world_->scene_name(), "MainScene");
  EXPECT_GE(frames_on_loader * kFrame, 1.0f) << "loaded before the banner's second was up";
  EXPECT_LT(frames_on_loader * kFrame, 1.2f);
  // Progress as it comes, and a full bar from 0.9 on.
  EXPECT_EQ(shown, (std::vector<float>{0.0f, 0.5f, 1.0f}));
  EXPECT_TRUE(world_->log().contains("loading is complete"));
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"ShowLoadingBanner", "HideLoadingBanner"}));
}

TEST_F(FrontEnd, LoaderToAnotherSceneLoadsAtOnceWithoutTheLoadingBanner) {
  open("Loading");
  the<LoadingScript>().sceneToLoad = "Elsewhere";
  frames(3);
  EXPECT_EQ(world_->scene_name(), "Elsewhere");
  // Going away, the loader still hides the banner; the controller takes that without one shown.
  EXPECT_EQ(ad_calls(), std::vector<std::string>{"HideLoadingBanner"});
}

}  // namespace
}  // namespace fd::front_end_test
