// The loader on the shipped scene: its calls into the ad controller and how its bar shows a
// background load.
#include "engine/ui/image.h"
#include "game/frontend/loading_script.h"
#include "tests/game/frontend/front_end_world.h"

namespace fd::front_end_test {
namespace {

TEST_F(FrontEndScenes, LoaderShowsTheLoadingBannerForASecondBeforeItLoadsThePlayScene) {
  source_->progress = {0.5f, 0.95f, 1.0f};
  open("Loading");
  ASSERT_EQ(the<LoadingScript>().sceneToLoad, "MainScene");
  Image* bar = world_->get(the<LoadingScript>().loadingFiller)->get<Image>();
  frames(1);
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"hide small", "show loading"}));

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
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"hide small", "show loading", "hide loading", "show small"}));
}

TEST_F(FrontEndScenes, LoaderToAnotherSceneLoadsAtOnceWithoutTheLoadingBanner) {
  open("Loading");
  the<LoadingScript>().sceneToLoad = "Elsewhere";
  frames(3);
  EXPECT_EQ(world_->scene_name(), "Elsewhere");
  // Going away, the loader still hides the banner; the controller takes that without one shown.
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"hide loading", "show small"}));
}

}  // namespace
}  // namespace fd::front_end_test
