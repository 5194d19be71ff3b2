// The splash on the shipped scene: when it asks the ad controller for the app-open advertisement.
#include <algorithm>

#include "engine/ui/image.h"
#include "game/frontend/loading_canvas.h"
#include "tests/game/frontend/front_end_world.h"

namespace fd::front_end_test {
namespace {

long count(const std::vector<std::string>& calls, const std::string& op) {
  return std::count(calls.begin(), calls.end(), op);
}

TEST_F(FrontEndScenes, SplashAsksForTheAppOpenAdOnlyWhenItsBarIsFullAndUntilTheMenuOpens) {
  source_->missing = {"MainMenu"};
  open("Splash");
  frames(int(9.9f / kFrame));
  EXPECT_EQ(count(ad_calls(), "show appopen"), 0);
  const Image* fill = world_->get(the<LoadingCanvas>().FillImage);
  ASSERT_NE(fill, nullptr);
  EXPECT_LT(fill->fill_amount, 1.0f);

  // The menu cannot load: the splash asks again on every frame.
  frames(30);
  EXPECT_EQ(world_->scene_name(), "Splash");
  EXPECT_GT(count(ad_calls(), "show appopen"), 10);  // each closed one is shown again

  source_->missing.clear();
  frames(1);
  EXPECT_EQ(world_->scene_name(), "MainMenu");
  const long asked = count(ad_calls(), "show appopen");
  frames(5);
  EXPECT_EQ(count(ad_calls(), "show appopen"), asked) << "asked again after the splash had gone";
}

}  // namespace
}  // namespace fd::front_end_test
