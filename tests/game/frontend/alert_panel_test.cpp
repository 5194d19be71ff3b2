// The alert panel: a notice that hides itself a fixed time after each showing.
#include <gtest/gtest.h>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/scene/world.h"
#include "game/frontend/alert_panel.h"

namespace fd {
namespace {

class Alert : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  void SetUp() override {
    register_all_types(types_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    panel_ = &world_->create_object("NotEnoughCash");
    panel_->add<AlertPanel>().givenTime = 2;
  }
  void seconds(float s) {
    for (int i = 0; i < int(s / kFrame + 0.5f); ++i) world_->frame(kFrame);
  }
  TypeRegistry types_;
  std::unique_ptr<World> world_;
  SceneObject* panel_ = nullptr;
};

TEST_F(Alert, HidesItselfGivenTimeAfterEachShowing) {
  seconds(1.9f);
  EXPECT_TRUE(panel_->active_self());
  seconds(0.2f);
  EXPECT_FALSE(panel_->active_self());
  panel_->set_active(true);
  seconds(1.9f);
  EXPECT_TRUE(panel_->active_self());
  seconds(0.2f);
  EXPECT_FALSE(panel_->active_self());
}

TEST_F(Alert, HiddenEarlyItCountsAfreshAtItsNextShowing) {
  seconds(1);
  panel_->set_active(false);  // closed by something else half way
  seconds(3);
  panel_->set_active(true);
  seconds(1.9f);
  EXPECT_TRUE(panel_->active_self());  // the old countdown did not carry over
  seconds(0.2f);
  EXPECT_FALSE(panel_->active_self());  // and it still hides by itself
}

TEST_F(Alert, APauseHoldsTheCountdown) {
  seconds(1);
  world_->set_time_scale(0);
  seconds(5);
  EXPECT_TRUE(panel_->active_self());
  world_->set_time_scale(1);
  seconds(1.1f);
  EXPECT_FALSE(panel_->active_self());
}

}  // namespace
}  // namespace fd
