// The control-layout settings on their own; the panels and the HUD of the play scene are played
// through the console (tests/game_scripts/pass_layout_change.fds).
#include <gtest/gtest.h>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "game/core/stored_keys.h"
#include "game/frontend/character_controls.h"

namespace fd {
namespace {

// Checks which of three layout objects CharacterControls leaves on, and which number it stores.
// The fixture registers the layouts in Controls order, so a layout's number is also its index in
// shown(). The tests call the component directly and run no frames, so each change must take
// effect within the call.
class Layouts : public ::testing::Test {
 protected:
  void SetUp() override {
    register_all_types(types_);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    controls_ = &world_->create_object("ControlSettings").add<CharacterControls>();
    for (const char* name : {"Joystick", "LeftHanded", "Sliders"}) {
      SceneObject& layout = world_->create_object(name);
      layouts_.push_back(&layout);
      controls_->Controls.push_back({{layout.id()}});
    }
    controls_->walking_shown(0);  // walking, the HUD on screen
  }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (SceneObject* l : layouts_) out.push_back(l->active_self());
    return out;
  }
  // Declared before world_, which is built from it, so it is destroyed after it.
  TypeRegistry types_;
  std::unique_ptr<World> world_;
  CharacterControls* controls_ = nullptr;
  std::vector<SceneObject*> layouts_;
};

TEST_F(Layouts, ChoosingALayoutAfterAnotherLeavesOnlyTheLastOneOn) {
  controls_->ControlsChange(1);
  controls_->ControlsChange(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(world_->store().get(keys::C_Num), 2);
}

TEST_F(Layouts, ALayoutThatDoesNotExistChangesNothing) {
  controls_->ControlsChange(1);
  // 3 is one past the last index; neither the shown layout nor the stored number may move from 1.
  for (int bad : {3, -1, 9}) controls_->ControlsChange(bad);
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(world_->store().get(keys::C_Num), 1);
}

TEST_F(Layouts, ALayoutShowsOnlyWhileWalkingAndNoPanelHidesTheHud) {
  controls_->walking_hidden();  // into the car
  controls_->ControlsChange(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  controls_->hud_hidden();  // a panel over the HUD
  // Walking again is not enough while the HUD is hidden: layout 2 appears only once hud_shown
  // follows.
  controls_->walking_shown(2);  // out of the car meanwhile
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  controls_->hud_shown(2);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(Layouts, ADamagedStoredLayoutShowsTheFirst) {
  // 7 lies outside 0 to 2; here the first layout is shown instead, whereas ControlsChange ignores
  // such a number.
  controls_->walking_shown(7);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace fd
