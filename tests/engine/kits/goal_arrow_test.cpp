// The arrow at the screen's edge: where it sits and which way it points for goals off screen in
// every direction (behind the camera too), hidden while the goal is in view, and in a world aimed
// at the nearest goal marker of the followed object, never at a landmark or a marker not yet on.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/kits/goal_arrow.h"
#include "engine/kits/kits.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace fd::test {
namespace {

TEST(GoalArrowPlace, SitsOnTheEdgeTowardsAGoalOffScreenAndHidesWhileItIsInView) {
  // A 1000 x 600 screen, the arrow's centre on the ellipse 100 inside the edges (semi-axes 400, 200).
  struct Case {
    const char* what;
    ScreenPoint goal;
    std::optional<EdgeArrow> want;
  };
  const Case cases[] = {
      {"in view", {300, 200, 10}, std::nullopt},
      {"in view, on the very edge", {1000, 600, 10}, std::nullopt},
      {"off to the right", {1500, 300, 10}, EdgeArrow{900, 300, 0}},
      {"far above", {500, -2000, 10}, EdgeArrow{500, 100, -90}},
      {"up and to the left: off the corner", {-500, -700, 10}, EdgeArrow{321.1f, 121.1f, -135}},
      {"below and right", {2500, 700, 10}, EdgeArrow{871.4f, 374.3f, 11.31f}},
      {"behind, mirrored left", {1500, 300, -4}, EdgeArrow{100, 300, 180}},
      {"behind, seen in the frame's middle", {400, 300, -4}, EdgeArrow{900, 300, 0}},
      {"right behind: turn round", {500, 300, -4}, EdgeArrow{500, 500, 90}},
  };
  for (const Case& c : cases) {
    std::optional<EdgeArrow> got = edge_arrow(c.goal, 1000, 600, RectF{100, 100, 800, 400});
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 0.5f) << c.what;
    EXPECT_NEAR(got->y, c.want->y, 0.5f) << c.what;
    EXPECT_NEAR(std::remainder(got->angle - c.want->angle, 360.0f), 0, 0.1f) << c.what;  // -180 is 180
  }
  // Within `edge` of the border counts as off the screen: just inside the top, pointed up at.
  EXPECT_FALSE(edge_arrow({500, 50, 10}, 1000, 600, RectF{100, 100, 800, 400}));
  std::optional<EdgeArrow> near_top = edge_arrow({500, 50, 10}, 1000, 600, RectF{100, 100, 800, 400}, 60);
  ASSERT_TRUE(near_top);
  EXPECT_NEAR(near_top->y, 100, 0.5f);
  EXPECT_NEAR(near_top->angle, -90, 0.1f);
  EXPECT_FALSE(edge_arrow({500, 70, 10}, 1000, 600, RectF{100, 100, 800, 400}, 60)) << "past the band: in view";
  // A box lower than the screen's middle (room for the buttons along the top): the arrow runs round
  // the box's own centre.
  std::optional<EdgeArrow> low = edge_arrow({1500, 400, 10}, 1000, 600, RectF{100, 250, 800, 300});
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->x, 900, 0.5f);
  EXPECT_NEAR(low->y, 400, 0.5f);
  low = edge_arrow({500, -900, 10}, 1000, 600, RectF{100, 250, 800, 300});
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->y, 250, 0.5f) << "the top of the box";
}

TEST(GoalArrowPlace, APinStandsOverAHiddenGoalInsideTheEllipse) {
  // The same 1000 x 600 screen and ellipse; a 60-unit arrow.
  struct Case {
    const char* what;
    ScreenPoint goal;
    std::optional<EdgeArrow> want;
  };
  const Case cases[] = {
      {"in the middle: right above it", {500, 330, 10}, EdgeArrow{500, 300, 90}},
      {"off centre, well inside", {300, 250, 10}, EdgeArrow{300, 220, 90}},
      {"near the right edge: drawn in to the ellipse", {990, 330, 10}, EdgeArrow{900, 300, 90}},
      {"in the top-left corner: on the ellipse, off the corner", {0, 30, 10}, EdgeArrow{243.9f, 146.4f, 90}},
      {"behind the camera: no pin", {500, 300, -3}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<EdgeArrow> got = pin_over(c.goal, 60, RectF{100, 100, 800, 400});
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 0.5f) << c.what;
    EXPECT_NEAR(got->y, c.want->y, 0.5f) << c.what;
    EXPECT_EQ(got->angle, 90) << c.what;
  }
}

TEST(GoalArrowPlace, PicturesAreSharedByNearbyAnglesAndWrapRound) {
  EXPECT_EQ(GoalArrow::picture_for(0), GoalArrow::picture_for(360));
  EXPECT_EQ(GoalArrow::picture_for(-90), GoalArrow::picture_for(270));
  EXPECT_EQ(GoalArrow::picture_for(1), GoalArrow::picture_for(-1));
  EXPECT_NE(GoalArrow::picture_for(0), GoalArrow::picture_for(90));
  EXPECT_NE(GoalArrow::picture_for(0), GoalArrow::picture_for(180));
}

// A 1920 x 1080 interface (a canvas unit is a pixel), a camera 3 m up looking along +z, the
// player beside it, the minimap following the player and the arrow on a full-screen element.
struct ArrowScene {
  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  SceneObject* player = nullptr;
  SceneObject* arrow = nullptr;

  ArrowScene() {
    register_render_types(registry);
    register_ui_types(registry);
    register_kits_types(registry);
    register_physics_types(registry);
    world = std::make_unique<World>(registry);
    world->add_system<PhysicsWorld>();
    UiOptions options;
    options.screen_width = 1920;
    options.screen_height = 1080;
    ui = &world->add_system<UiSystem>(*world, textures, options);
    world->begin_construction();
    SceneObject& eye = world->create_object("Eye");
    eye.set_position({0, 3, 0});  // a little above the player, as the walking camera is
    eye.add<Camera>();
    player = &world->create_object("Player");
    player->set_position({0, 0, 2});
    SceneObject& canvas = world->create_object("HUD");
    canvas.add<Canvas>();
    SceneObject& map = world->create_object("Map", canvas.id());
    map.add<UiRect>();
    map.add<MinimapController>().target = player->id();
    SceneObject& holder = world->create_object("GoalArrow", canvas.id());
    holder.add<UiRect>().fill_parent();
    arrow = &world->create_object("Arrow", holder.id());
    arrow->add<UiRect>();
    arrow->add<Image>();
    GoalArrow& g = holder.add<GoalArrow>();
    g.minimap = map.id();
    g.arrow = arrow->id();
    g.margin = 90;
    world->end_construction();
  }

  MapMarker& marker(const char* name, Vec3 at, Color color, bool goal = true) {
    SceneObject& o = world->create_object(name);
    o.set_position(at);
    MapMarker& m = o.add<MapMarker>();
    m.color = color;
    m.goal = goal;
    return m;
  }

  void frame() { world->frame(FrameTime::kFixedStep); }

  std::optional<RectF> arrow_on_screen() const { return ui->screen_rect(arrow->id()); }
};

TEST(GoalArrow, PointsAtTheNearestGoalBehindTheCameraAndHidesOnceItIsInView) {
  ArrowScene s;
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  MapMarker& goal = s.marker("Finish", {-20, 0, -30}, red);       // behind, to the left
  MapMarker& shop = s.marker("Shop", {300, 0, 10}, green);         // a goal too, farther, off right
  s.marker("Home", {0, 0, 6}, blue, /*goal=*/false);               // a landmark, nearest of all
  MapMarker& later = s.marker("Next", {1, 0, 3}, green);           // near, not reached yet
  later.set_enabled(false);
  s.frame();
  s.frame();
  std::optional<RectF> r = s.arrow_on_screen();
  ASSERT_TRUE(r) << "the goal is behind: the arrow shows";
  EXPECT_LT(r->centre_x(), 200) << "on the left, where a goal behind and to the left is";
  EXPECT_GE(r->centre_x(), 89);
  EXPECT_GT(r->centre_y(), 540) << "and low: it is behind";
  const Image* image = s.arrow->get<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->color, red) << "coloured like the goal it points at";
  EXPECT_TRUE(s.ui->pictures().bank().find(image->sprite.name)) << "its picture is drawn";

  goal.object().set_position({0, 1, 30});  // now straight ahead
  s.frame();
  EXPECT_FALSE(s.arrow_on_screen()) << "hidden while the goal is in view";

  goal.set_enabled(false);  // done: the next goal is the shop
  s.frame();
  r = s.arrow_on_screen();
  ASSERT_TRUE(r) << "the next goal is off to the right";
  EXPECT_GT(r->centre_x(), 1920 - 200);
  EXPECT_LE(r->centre_x(), 1920 - 89);
  EXPECT_EQ(image->color, green);

  shop.object().set_active(false);
  s.frame();
  EXPECT_FALSE(s.arrow_on_screen()) << "no goal left: nothing to point at";
}

// Straight ahead on the screen, but a wall stands between the camera and the goal: the arrow stands
// over the goal pointing down at it. A solid at the goal itself (its table) or the player's own body
// on the line hides nothing.
TEST(GoalArrow, StandsOverAGoalInViewThatAWallHides) {
  ArrowScene s;
  MapMarker& goal = s.marker("Table", {0, 0, 30}, {1, 0.5f, 0, 1});
  auto solid = [&](const char* name, Vec3 at, Vec3 size) -> SceneObject& {
    SceneObject& o = s.world->create_object(name);
    o.set_position(at);
    o.add<Collider>().size = size;
    return o;
  };
  SceneObject& wall = solid("Wall", {0, 2, 15}, {20, 6, 0.3f});
  s.frame();
  s.frame();
  EXPECT_FALSE(s.arrow_on_screen()) << "not at the first glimpse: a passer-by would blink it";
  for (int i = 0; i < 15; ++i) s.frame();  // 0.3 s
  std::optional<RectF> r = s.arrow_on_screen();
  ASSERT_TRUE(r) << "the wall hides the goal: the arrow shows";
  EXPECT_NEAR(r->centre_x(), 960, 2) << "over the goal, straight ahead";
  EXPECT_GT(r->centre_y(), 350) << "inside the screen, not at its edge";
  EXPECT_LT(r->centre_y(), 1080 - 230);
  const Image* image = s.arrow->get<Image>();
  EXPECT_EQ(image->sprite.name, GoalArrow::picture_for(90)) << "pointing down at it";

  wall.set_active(false);
  solid("Desk", {0, 1, 30}, {2, 2, 1});  // at the goal: its own furniture, half a metre deep
  s.player->add<Collider>().size = {1, 6, 1};  // tall enough to cross the line of sight
  s.frame();
  EXPECT_FALSE(s.arrow_on_screen()) << "nothing between but the goal's desk and the player";

  goal.set_enabled(false);
  s.frame();
  EXPECT_FALSE(s.arrow_on_screen()) << "no goal: no pin";
}

}  // namespace
}  // namespace fd::test
