// The level selection's button panel, played from the shipped controller and clips on a panel built
// like the one in the level selection scene (a UiRect with a CanvasGroup). The level selection
// switches the panel's controller off 0.6 s after the screen opens and the panel then holds its
// pose, so each state must have brought the buttons fully in by then.
#include <gtest/gtest.h>

#include "engine/anim/anim_system.h"
#include "engine/anim/anim.h"
#include "engine/anim/animation_controller.h"
#include "tests/engine/ui/ui_test_support.h"

namespace fd::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr float kControllerOffAfter = 0.6f;  // the level selection's intro time

class LevelButtonsAssets : public ::testing::Test {
 protected:
  LevelButtonsAssets() {
    register_anim_types(w.registry);
    Status st = assets.scan(FD_DEFAULT_ASSET_DIR);
    EXPECT_TRUE(st) << st.message();
    w.world->add_system<AnimSystem>(&assets);
    w.world->begin_construction();
    SceneObject& canvas = w.canvas("SelectionCanvas");
    panel = &w.world->create_object("LevelButtonPanel", canvas.id());
    panel_rect = &panel->add<UiRect>();
    panel_rect->position = {0, -10, 0};
    panel_rect->size = {1640, 766, 0};
    group = &panel->add<CanvasGroup>();
    controller = &panel->add<AnimationController>();
    controller->controller.name = "level_buttons";
    w.world->end_construction();
  }

  void seconds(float s) {
    for (float t = 0; t < s - 1e-4f; t += kStep) w.world->frame(kStep);
  }
  UiRect& rect() { return *panel_rect; }
  // The panel's rect on screen, and the layout's alpha for it.
  RectF drawn() { return *w.ui->screen_rect(panel->id()); }

  AssetRegistry assets;
  UiWorld w;
  SceneObject* panel = nullptr;
  UiRect* panel_rect = nullptr;
  CanvasGroup* group = nullptr;
  AnimationController* controller = nullptr;
};

TEST_F(LevelButtonsAssets, BtnInGrowsAndFadesThePanelInBeforeTheControllerIsSwitchedOff) {
  seconds(kStep);
  EXPECT_EQ(controller->state, "BtnIn");
  EXPECT_LT(group->alpha, 0.05f);
  EXPECT_NEAR(rect().scale.x, 0.85f, 0.01f);
  EXPECT_GT(rect().position.y, 25.0f) << "starts below its place";
  EXPECT_LT(drawn().w, 1640 * 0.86f);

  seconds(0.25f - kStep);  // half-way, visibly moving
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.8f);
  EXPECT_GT(rect().scale.y, 0.86f);
  EXPECT_LT(rect().scale.y, 0.99f);

  seconds(kControllerOffAfter - 0.25f);
  controller->set_enabled(false);
  seconds(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(rect().scale, (Vec3{1, 1, 1}));
  EXPECT_EQ(rect().position, (Vec3{0, -10, 0}));
  EXPECT_EQ(drawn().w, 1640);
  EXPECT_EQ(w.world->log().lines(), std::vector<std::string>{});
}

TEST_F(LevelButtonsAssets, BtnFade0DipsThePanelAndSettlesItBackInTime) {
  seconds(0.1f);
  controller->Play("BtnFade 0");  // the hint strip closed during the intro
  seconds(kStep);
  EXPECT_LT(group->alpha, 0.6f);
  EXPECT_LT(rect().scale.x, 0.95f);
  EXPECT_EQ(rect().position, (Vec3{0, -10, 0})) << "it does not move the panel";
  seconds(kControllerOffAfter - 0.1f - kStep);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(rect().scale, (Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace fd::test
