// The game's touch controls prefab, read through the scene loader onto a 1280 x 720 screen: each part
// is where a thumb can reach it and drives its own input, all at once.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "tests/engine/data/asset_text.h"
#include "engine/ui/ui_assets.h"
#include "tests/engine/input/touch_rig.h"

namespace fd::test {
namespace {

// Loads the touch controls prefab into the rig's world and works it with four fingers. The scene
// source is handed to the world before the load, and a frame runs before any rectangle is read.
// The fingers then go down, two of them move and all lift, with the axes and button edges read
// after each frame.
const std::string kAssets = FD_DEFAULT_ASSET_DIR;

// Returns the first match, or null when no button drives that name; the caller asserts on it
// before use.
TouchButton* button_named(World& world, const std::string& name) {
  for (TouchButton* b : world.find_all<TouchButton>()) {
    if (b->button_name == name) return b;
  }
  return nullptr;
}

TEST(TouchControlsPrefab, EveryPartDrivesItsOwnInputWithAllFingersDownAtOnce) {
  TouchRig rig;
  AssetRegistry assets;
  add_ui_assets(assets);
  JsonSceneSource source(rig.registry, assets, kAssets);
  // The scene exists only as this text: one instance without overrides, so the prefab's own layout
  // and settings are what is tested.
  source.use_files({{"prefabs/TouchControls.json", read_asset("prefabs/TouchControls.json")},
                    {"scenes/Hud.json", R"({"objects": [{"prefab": "TouchControls", "id": "touch"}]})"}});
  rig.world->set_scene_source(&source);
  Status st = rig.world->load_scene_now("Hud");
  ASSERT_TRUE(st) << st.message();
  rig.frame();

  Joystick* stick = rig.world->find_first<Joystick>();
  TouchButton* jump = button_named(*rig.world, "Jump");
  TouchButton* sprint = button_named(*rig.world, "Sprint");
  ASSERT_TRUE(stick && jump && sprint && rig.world->find_first<LookArea>());
  EXPECT_TRUE(rig.ui->tap_point(jump->object().id()).status) << "the console's tap reaches Jump";

  // The list type is spelled out because the three pointers differ in type and a bare braced list
  // could not deduce a common one.
  for (const Component* part : std::initializer_list<const Component*>{stick, jump, sprint}) {
    // A part without a rectangle comes back at (-1, -1), so it fails the check below too.
    RectF r = rig.rect_of(part->object());
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= TouchRig::kWidth && r.bottom() <= TouchRig::kHeight)
        << part->object().name() << " is wholly on screen";
  }

  Point centre = rig.centre_of(stick->object());
  Point knob_rest = rig.centre_of(*rig.world->get(stick->object().children().front()));
  const Point fingers[] = {centre, rig.centre_of(jump->object()), rig.centre_of(sprint->object()), {640, 150}};
  // Finger ids are the index plus one: 1 holds the joystick, 2 Jump, 3 Sprint and 4 the open
  // screen. All are written before a single frame.
  for (int i = 0; i < 4; ++i) rig.input().touch_down(i + 1, fingers[i].x, fingers[i].y);
  rig.frame();
  EXPECT_TRUE(rig.input().button_went_down("Jump"));
  EXPECT_TRUE(rig.input().button_went_down("Sprint"));
  // Pressed at its exact centre, the joystick has no offset to report.
  EXPECT_EQ(rig.input().axis("Vertical"), 0.0f);

  // The joystick pushed fully up while the turning finger drags right.
  rig.input().touch_move(1, centre.x, centre.y - stick->radius * TouchRig::kScale);
  // Window y grows downwards, so finger 1 moving up by the radius, scaled from canvas units to
  // pixels, should read as +1.
  rig.input().touch_move(4, fingers[3].x + 30, fingers[3].y);
  rig.frame();
  EXPECT_NEAR(rig.input().axis("Vertical"), 1, 1e-4f);
  EXPECT_NEAR(rig.input().axis("Horizontal"), 0, 1e-4f);
  EXPECT_GT(rig.input().axis("Mouse X"), 0.0f);
  EXPECT_TRUE(rig.input().button("Jump") && rig.input().button("Sprint"));

  for (int i = 0; i < 4; ++i) rig.input().touch_up(i + 1, fingers[i].x, fingers[i].y);
  rig.frame();
  EXPECT_TRUE(rig.input().button_went_up("Jump"));
  EXPECT_TRUE(rig.input().button_went_up("Sprint"));
  EXPECT_EQ(rig.input().axis("Vertical"), 0.0f);
  Point knob = rig.centre_of(*rig.world->get(stick->object().children().front()));
  EXPECT_NEAR(knob.x, knob_rest.x, 1e-3f);
  EXPECT_NEAR(knob.y, knob_rest.y, 1e-3f);
}

}  // namespace
}  // namespace fd::test
