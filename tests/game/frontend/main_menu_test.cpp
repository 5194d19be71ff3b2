// The main menu's calls into the ad controller and the application, and its loading bar, on the
// shipped menu scene.
#include <stdexcept>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/frontend/main_menu.h"
#include "tests/game/frontend/front_end_world.h"

namespace fd::front_end_test {
namespace {

// Drives the menu through its own methods or the Escape key and reads the outcome from the live
// canvases, the ad call list, the quit flag and the loading bar. SetUp opens the scene and runs
// one frame before it takes menu_, which points into that scene and must not be used once another
// has replaced it. Ad calls pile up over a test, so later counts include the earlier ones.
class MainMenuScreen : public FrontEndScenes {
 protected:
  void SetUp() override {
    FrontEndScenes::SetUp();
    open("MainMenu");
    frames(1);
    menu_ = &the<MainMenu>();
  }
  bool dialog_open() const {
    const Canvas* exit = world_->get(menu_->ExitCanvas);
    // Throws, since a missing dialog would otherwise read as a closed one.
    if (!exit) throw std::logic_error("the menu has no exit dialog");
    return exit->object().active_in_hierarchy();
  }
  bool buttons_unlocked() const {
    const Canvas* main = world_->get(menu_->MainCanvas);
    const CanvasGroup* group = main ? main->get_component<CanvasGroup>() : nullptr;
    if (!group) throw std::logic_error("the menu's buttons have no canvas group");
    return group->interactable;
  }
  MainMenu* menu_ = nullptr;
};

TEST_F(MainMenuScreen, ExitButtonSwapsToTheSettingBannerAndBackKeyDoesNot) {
  menu_->ShowExitCanvas();
  EXPECT_TRUE(dialog_open());
  EXPECT_FALSE(buttons_unlocked());
  menu_->NOExit();
  EXPECT_FALSE(dialog_open());
  EXPECT_TRUE(buttons_unlocked());
  EXPECT_EQ(ad_calls(), (std::vector<std::string>{"hide small", "show success", "hide success", "show small"}));

  world_->input().set_key("Escape", true);
  frames(2);
  world_->input().set_key("Escape", false);
  frames(1);
  EXPECT_TRUE(dialog_open());
  // Unlike ShowExitCanvas, the key leaves the buttons behind the dialog interactable.
  EXPECT_TRUE(buttons_unlocked());
  EXPECT_EQ(ad_calls().size(), 4u) << "the back key swapped a banner";
  // Closing it hides a setting banner that was never shown; the controller accepts that.
  menu_->NOExit();
  EXPECT_EQ(ad_calls().back(), "show small");
  // The four calls from the button's round plus two from this closing.
  EXPECT_EQ(ad_calls().size(), 6u);
}

TEST_F(MainMenuScreen, LeavingQuitsTheGame) {
  EXPECT_FALSE(world_->app().quit_requested());
  menu_->YesExit();
  EXPECT_TRUE(world_->app().quit_requested());
}

TEST_F(MainMenuScreen, PlayShowsTheLoadingOverlayAndTheLoadsProgressFullFromNinetyPercent) {
  source_->progress = {0.3f, 0.92f, 0.95f, 1.0f};
  menu_->sceneToLoad = "Elsewhere";
  Image* bar = world_->get(menu_->loadingFiller);
  menu_->PlayLevel();
  EXPECT_TRUE(world_->get(menu_->LoadNext)->active_in_hierarchy());
  std::vector<float> shown;
  for (int i = 0; i < 20 && world_->scene_name() == "MainMenu"; ++i) {
    frames(1);
    // The scene is checked again after the frame because bar belongs to the menu scene. Equal
    // values in a row are kept once, so 0.92 and 0.95, both shown as 1, leave {0.3, 1}.
    if (world_->scene_name() == "MainMenu" && (shown.empty() || shown.back() != bar->fill_amount)) {
      shown.push_back(bar->fill_amount);
    }
  }
  EXPECT_EQ(world_->scene_name(), "Elsewhere");
  EXPECT_EQ(shown, (std::vector<float>{0.3f, 1.0f}));
}

}  // namespace
}  // namespace fd::front_end_test
