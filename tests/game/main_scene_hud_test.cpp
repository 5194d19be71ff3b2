// The play scene's HUD as shipped, under fingers on a 1280 x 720 screen: the walking controls, the
// look area, the pause button and the driving buttons each take their own touches through the
// canvases above and below them, the dashboard drives the family car, and the minimap follows
// whoever is being played.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "tests/engine/store/memory_store.h"
#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/input/touch_control_system.h"
#include "engine/kits/car_controller.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/store/store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_assets.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_manager.h"
#include "game/core/stored_keys.h"

namespace fd {
namespace {

constexpr float kFrame = 1.0f / 60;

class MainSceneHud : public ::testing::Test {
 protected:
  struct Point {
    float x = 0, y = 0;
  };

  void SetUp() override {
    register_all_types(types_);
    add_ui_assets(assets_);
    // The level pictures and other drawn pictures come from the build tree.
    ASSERT_TRUE(assets_.scan(FD_GENERATED_ASSET_DIR));
    source_ = std::make_unique<JsonSceneSource>(types_, assets_, FD_DEFAULT_ASSET_DIR);
    world_ = std::make_unique<World>(types_, test::with_memory_store());
    // No animation system here: the family's controllers report that, as they should.
    world_->problems().set_sink({});
    world_->add_system<PhysicsWorld>();
    ui_ = &world_->add_system<UiSystem>(*world_, textures_);
    world_->add_system<TouchControlSystem>();
    world_->set_scene_source(source_.get());
  }

  // Opens a level without an opening cut-scene and starts it with a finger on OK.
  void start(int level) {
    ASSERT_TRUE(world_->store().set(keys::Level, level));
    Status st = world_->load_scene_now("MainScene");
    ASSERT_TRUE(st) << st.message();
    gm_ = world_->find_first<GameManager>(true);
    ASSERT_NE(gm_, nullptr);
    for (int i = 0; i < 20 * 60 && !active(gm_->OkButton); ++i) world_->frame(kFrame);
    ASSERT_TRUE(active(gm_->OkButton));
    tap(centre_of(gm_->OkButton));
    frames(2);
    ASSERT_FALSE(active(gm_->Instruction)) << "OK did not take its touch";
  }

  bool active(ObjectRef ref) const {
    SceneObject* o = world_->get(ref);
    return o && o->active_in_hierarchy();
  }
  Point centre_of(ObjectRef ref) const {
    std::optional<RectF> r = ui_->screen_rect(ref.id);
    EXPECT_TRUE(r.has_value()) << "not laid out";
    return r ? Point{r->centre_x(), r->centre_y()} : Point{};
  }
  // An object below `from` by the names on the way down.
  SceneObject* below(SceneObject* from, std::initializer_list<std::string_view> names) const {
    for (std::string_view name : names) from = from ? from->find_child(name) : nullptr;
    EXPECT_NE(from, nullptr) << "no " << names.end()[-1];
    return from;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(kFrame);
  }
  void tap(Point p, int finger = 9) {
    world_->input().touch_down(finger, p.x, p.y);
    frames(1);
    world_->input().touch_up(finger, p.x, p.y);
    frames(1);
  }
  InputState& input() { return world_->input(); }

  TypeRegistry types_;
  AssetRegistry assets_;
  TextureBank textures_;
  std::unique_ptr<JsonSceneSource> source_;
  std::unique_ptr<World> world_;
  UiSystem* ui_ = nullptr;
  GameManager* gm_ = nullptr;
};

TEST_F(MainSceneHud, WalkingControlsAndTheLookAreaEachDriveTheirOwnInputWithAllFingersDown) {
  start(2);
  Point stick = centre_of(gm_->Joystick);
  Point jump = centre_of(gm_->jump);
  Point sprint = centre_of(gm_->sprint);
  Point look{900, 330};  // open ground of the CameraArea, clear of the map and the buttons
  input().touch_down(1, stick.x, stick.y);
  input().touch_down(2, jump.x, jump.y);
  input().touch_down(3, sprint.x, sprint.y);
  input().touch_down(4, look.x, look.y);
  frames(1);
  input().touch_move(1, stick.x + 60, stick.y);
  input().touch_move(4, look.x - 40, look.y);
  frames(1);
  EXPECT_GT(input().axis("Horizontal"), 0.3f);
  EXPECT_NEAR(input().axis("Vertical"), 0, 0.05f);
  EXPECT_TRUE(input().button("Jump"));
  EXPECT_TRUE(input().button("Sprint"));
  EXPECT_LT(input().axis("Mouse X"), 0);
  for (int f = 1; f <= 4; ++f) input().touch_up(f, 0, 0);
  frames(2);
  EXPECT_EQ(input().axis("Horizontal"), 0);
  EXPECT_FALSE(input().button("Jump"));

  // The minimap follows the member being played, and the family car has its icon on it.
  MinimapController* map = world_->get(gm_->Map)->get<MinimapController>();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(gm_->controlled(), nullptr);
  EXPECT_EQ(map->target.id, gm_->controlled()->id());
  MapMarker* car_marker = world_->get(gm_->Car)->get<MapMarker>();
  ASSERT_NE(car_marker, nullptr);
  EXPECT_NE(map->icon_of(*car_marker), nullptr);

  // A finger on the pause button opens the pause panel rather than turning the camera.
  SceneObject* pause = below(world_->get(gm_->PlayModeGUI.at(0)), {"PauseButton"});
  ASSERT_NE(pause, nullptr);
  tap(centre_of(pause->id()));
  EXPECT_TRUE(active(gm_->Pause));
}

// The left mouse button is touch 0: the pause and info panels stop game time and their buttons give
// it back, and the failure panel answers it too.
TEST_F(MainSceneHud, PauseInfoAndFailurePanelsAnswerTheMouse) {
  start(4);
  constexpr int kMouse = 0;
  SceneObject* hud = world_->get(gm_->PlayModeGUI.at(0));
  tap(centre_of(below(hud, {"PauseButton"})->id()), kMouse);
  ASSERT_TRUE(active(gm_->Pause));
  EXPECT_EQ(world_->time_scale(), 0);
  tap(centre_of(below(world_->get(gm_->Pause), {"ResumeButton"})->id()), kMouse);
  EXPECT_FALSE(active(gm_->Pause));
  EXPECT_EQ(world_->time_scale(), 1);

  tap(centre_of(below(hud, {"InfoButton"})->id()), kMouse);
  ASSERT_TRUE(active(gm_->Info));
  EXPECT_EQ(world_->time_scale(), 0);
  tap(centre_of(below(world_->get(gm_->Info), {"OkButton"})->id()), kMouse);
  EXPECT_FALSE(active(gm_->Info));
  EXPECT_EQ(world_->time_scale(), 1);

  gm_->failLevel();
  for (int i = 0; i < 600 && !active(gm_->Loose); ++i) frames(1);
  ASSERT_TRUE(active(gm_->Loose)) << "no failure panel";
  SceneObject* restart = below(world_->get(gm_->Loose), {"RestartButton"});
  for (int i = 0; i < 600 && !restart->active_in_hierarchy(); ++i) frames(1);
  tap(centre_of(restart->id()), kMouse);
  EXPECT_EQ(world_->store().get(keys::Level), 4) << "restart keeps the level";
  frames(1);
  EXPECT_EQ(world_->scene_name(), "Loading");
}

TEST_F(MainSceneHud, HoldingGoDrivesTheFamilyCarAndTheDashboardShowsItsSpeed) {
  start(16);  // the school pick-up, played by car
  CarController* car = world_->get(gm_->Car)->get<CarController>();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->enabled());
  SceneObject* accelerate = below(world_->get(gm_->CarGUI.at(0)), {"Accelerate"});
  ASSERT_TRUE(accelerate && accelerate->active_in_hierarchy());
  Point go = centre_of(accelerate->id());
  input().touch_down(1, go.x, go.y);
  frames(120);
  EXPECT_GT(car->forward_speed(), 1.0f);
  const Canvas* dashboard_canvas = world_->get(gm_->DashboardCanvas);
  ASSERT_NE(dashboard_canvas, nullptr);
  SceneObject* dashboard = &dashboard_canvas->object();
  SceneObject* speed = below(dashboard, {"Speedometer", "Speed"});
  SceneObject* gauge = below(dashboard, {"Speedometer", "GaugeBack", "Gauge"});
  ASSERT_TRUE(speed && gauge);
  const Label* speed_text = speed->get<Label>();
  const Image* gauge_fill = gauge->get<Image>();
  ASSERT_NE(speed_text, nullptr);
  ASSERT_NE(gauge_fill, nullptr);
  EXPECT_NE(speed_text->text, "0");
  EXPECT_GT(gauge_fill->fill_amount, 0);
  input().touch_up(1, go.x, go.y);
  frames(1);
  EXPECT_EQ(car->input().throttle, 0);
}

}  // namespace
}  // namespace fd
