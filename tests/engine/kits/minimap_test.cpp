// The minimap following its object: the town map centred on the followed object and turning with
// it (or a given camera above it looking down), the followed object changed mid-run, the view in a
// render target the map image shows, and marker icons where their objects are (turning with the
// map), only while enabled.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "engine/kits/kits.h"
#include "engine/kits/map_marker.h"
#include "engine/kits/minimap_controller.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/town_map.h"
#include "engine/draw/texture_bank.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui.h"

namespace fd::test {
namespace {

void expect_near(Vec3 a, Vec3 b, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// A headless world with the interface (1920 x 1080, a canvas unit is a pixel), a followed object and
// a 300 x 300 map image in the top-right corner, 40 m across, the camera 50 m up.
struct MinimapScene {
  TypeRegistry registry;
  TextureBank textures;
  std::unique_ptr<World> world;
  UiSystem* ui = nullptr;
  SceneObject* player = nullptr;
  SceneObject* map = nullptr;
  MinimapController* minimap = nullptr;

  // `live`: the map is drawn by a camera of the scene's rather than cut from the town map.
  explicit MinimapScene(bool rotate = true, bool live = false) {
    register_render_types(registry);
    register_ui_types(registry);
    register_kits_types(registry);
    world = std::make_unique<World>(registry);
    UiOptions options;
    options.screen_width = 1920;
    options.screen_height = 1080;
    ui = &world->add_system<UiSystem>(*world, textures, options);
    world->begin_construction();
    player = &world->create_object("Player");
    SceneObject& canvas = world->create_object("Map Canvas");
    canvas.add<Canvas>();
    map = &world->create_object("Map", canvas.id());
    UiRect& r = map->add<UiRect>();
    r.anchor_min = r.anchor_max = r.pivot = {1, 0, 0};
    r.position = {-40, 40, 0};
    r.size = {300, 300, 0};
    Image& image = map->add<Image>();
    minimap = &canvas.add<MinimapController>();
    minimap->target = player->id();
    minimap->map_image = image.id();
    minimap->height = 50;
    minimap->view_size = 40;
    minimap->rotate_with_target = rotate;
    if (live) minimap->camera = world->create_object("Map Camera").add<Camera>().object().id();
    world->end_construction();
  }

  void frame() { world->frame(FrameTime::kFixedStep); }

  // Where the middle of the map is on the ground.
  Vec3 centre() const { return minimap->town_map()->world_at(0.5f, 0.5f); }

  MapMarker& marker(const char* name, Vec3 at, Color color = {1, 0, 0, 1}) {
    SceneObject& o = world->create_object(name);
    o.set_position(at);
    MapMarker& m = o.add<MapMarker>();
    m.color = color;
    return m;
  }

  // The icon's centre relative to the map's centre, in map radii (x right, y up on screen); nullopt
  // when the icon is not on screen.
  std::optional<Vec3> icon_on_map(const MapMarker& m) const {
    SceneObject* icon = minimap->icon_of(m);
    if (!icon) return std::nullopt;
    std::optional<RectF> i = ui->screen_rect(icon->id());
    std::optional<RectF> whole = ui->screen_rect(map->id());
    if (!i || !whole) return std::nullopt;
    return Vec3{(i->centre_x() - whole->centre_x()) / (whole->w * 0.5f),
                (whole->centre_y() - i->centre_y()) / (whole->h * 0.5f), 0};
  }
};

TEST(Minimap, TheMapIsCentredOnTheFollowedObjectAndTurnsWithIt) {
  struct Case {
    bool rotate;
    float heading;
    Vec3 map_top;  // world direction at the top of the map
  };
  for (Case c : {Case{true, 0, {0, 0, 1}}, Case{true, 90, {1, 0, 0}}, Case{true, -135, {-0.7071f, 0, -0.7071f}},
                 Case{false, 90, {0, 0, 1}}}) {
    SCOPED_TRACE(testing::Message() << "rotate " << c.rotate << ", heading " << c.heading);
    {
      MinimapScene s(c.rotate);
      s.frame();
      s.player->set_position({7, 2, -3});
      s.player->set_rotation(Quat::from_heading(c.heading));
      s.frame();
      const TownMap* m = s.minimap->town_map();
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(s.minimap->map_camera(), nullptr) << "no camera draws the view";
      expect_near(s.centre(), {7, 0, -3}, "middle of the map");
      // 40 m across: the top edge's middle is 20 m along the map's top, the right edge's 20 m along
      // its right (the top turned a quarter clockwise: the picture is not mirrored).
      expect_near(m->world_at(0.5f, 1) - s.centre(), c.map_top * 20, "top of the map");
      expect_near(m->world_at(1, 0.5f) - s.centre(), Quat::from_heading(90).rotate(c.map_top) * 20, "right of it");
    }
    {
      MinimapScene s(c.rotate, /*live=*/true);
      s.frame();
      s.player->set_position({7, 2, -3});
      s.player->set_rotation(Quat::from_heading(c.heading));
      s.frame();
      EXPECT_EQ(s.minimap->town_map(), nullptr) << "the given camera draws the view";
      Camera* cam = s.minimap->map_camera();
      ASSERT_NE(cam, nullptr);
      const SceneObject& o = cam->object();
      expect_near(o.position(), {7, 52, -3}, "camera position");
      expect_near(o.forward(), {0, -1, 0}, "looks straight down");
      expect_near(o.up(), c.map_top, "top of the picture");
      expect_near(o.right(), Quat::from_heading(90).rotate(c.map_top), "right of the picture");
      EXPECT_TRUE(cam->orthographic);
      EXPECT_FLOAT_EQ(cam->size, 20.0f) << "half the view across";
    }
  }
}

TEST(Minimap, FollowsTheNewObjectWhenTheTargetChangesMidRun) {
  MinimapScene s;
  SceneObject& other = s.world->create_object("Dog");
  other.set_position({-20, 0, 15});
  other.set_rotation(Quat::from_heading(45));
  s.player->set_position({1, 0, 1});
  s.frame();
  expect_near(s.centre(), {1, 0, 1}, "on the first target");
  s.minimap->target = other.id();
  s.frame();
  expect_near(s.centre(), {-20, 0, 15}, "on the new target");
  EXPECT_NEAR(s.minimap->town_map()->heading, 45, 1e-3f) << "turned with the new target";
  other.translate({5, 0, 0});
  s.frame();
  expect_near(s.centre(), {-15, 0, 15}, "keeps following it");

  // A target that goes away leaves the map where it was and shows no icons.
  MapMarker& m = s.marker("Shop", {-15, 0, 20});
  s.frame();
  ASSERT_TRUE(s.icon_on_map(m));
  s.world->destroy(other.id());
  s.frame();
  s.frame();
  expect_near(s.centre(), {-15, 0, 15}, "stays put");
  EXPECT_FALSE(s.icon_on_map(m)) << "no icons without a target";
}

TEST(Minimap, TheMapImageShowsTheViewCutFromTheTownsPictureUnderARoundBezel) {
  MinimapScene s;
  s.minimap->town_centre = {0, 0, -20};
  s.minimap->town_size = 250;
  s.frame();
  const std::string& name = s.minimap->texture_name();
  ASSERT_FALSE(name.empty());
  TextureId id = s.textures.find(name);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(s.textures.get(id)->render_target);
  EXPECT_EQ(s.textures.get(id)->width, 256);
  const TownMap* town = s.minimap->town_map();
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->texture, name);
  TextureId town_id = s.textures.find(town->town_texture);
  ASSERT_NE(town_id, 0u);
  EXPECT_NE(town_id, id);
  EXPECT_TRUE(s.textures.get(town_id)->render_target);
  EXPECT_EQ(s.textures.get(town_id)->width, 2048);
  expect_near(town->area_centre, {0, 0, -20}, "the town's picture's middle");
  EXPECT_EQ(town->area_size, 250);
  EXPECT_EQ(town->view_size, 40);

  // Hiding the map stops its town being drawn; showing it again brings it back.
  s.minimap->set_enabled(false);
  EXPECT_FALSE(town->object().active_in_hierarchy());
  s.minimap->set_enabled(true);
  EXPECT_TRUE(town->object().active_in_hierarchy());
  const auto* map_image = s.map->get<Image>();
  ASSERT_NE(map_image, nullptr);
  EXPECT_EQ(map_image->sprite.name, name);
  EXPECT_EQ(s.ui->pictures().get(name), id) << "the interface finds the render target by its name";

  // The view is drawn round, and the bezel over it is a round band: clear at the centre, opaque
  // just inside the circle that touches the sides, clear outside that circle.
  ASSERT_EQ(s.map->children().size(), 1u);
  SceneObject* bezel = s.world->get(s.map->children()[0]);
  EXPECT_EQ(s.ui->screen_rect(bezel->id()), s.ui->screen_rect(s.map->id()));
  const ImageData* pic = s.textures.get(s.ui->pictures().get(bezel->get<Image>()->sprite.name));
  ASSERT_NE(pic, nullptr);
  auto alpha = [&](int x, int y) { return pic->rgba[(size_t(y) * pic->width + x) * 4 + 3]; };
  EXPECT_TRUE(map_image->round);
  EXPECT_EQ(alpha(pic->width / 2, pic->height / 2), 0);
  EXPECT_GT(alpha(pic->width / 2, 1), 200);
  EXPECT_GT(alpha(1, pic->height / 2), 200);
  for (auto [x, y] : {std::pair{0, 0}, {pic->width / 8, pic->height / 8}, {pic->width - 1, pic->height - 1}}) {
    EXPECT_EQ(alpha(x, y), 0) << "outside the circle at " << x << "," << y;
  }
}

TEST(Minimap, AnEnabledMarkerShowsWhereItsObjectIsAndTurnsWithTheMap) {
  MinimapScene s;
  s.player->set_position({100, 0, 100});
  s.player->set_rotation(Quat::from_heading(90));  // facing +x
  MapMarker& ahead = s.marker("Ahead", {110, 5, 100}, {0, 1, 0, 1});   // 10 m in front: half a radius up
  MapMarker& left = s.marker("Left", {100, 0, 110});                     // 10 m to the player's left
  MapMarker& far = s.marker("Far", {100, 0, 40});                        // 60 m to the right: past the rim
  s.frame();
  s.frame();
  std::optional<Vec3> p = s.icon_on_map(ahead);
  ASSERT_TRUE(p);
  expect_near(*p, {0, 0.5f, 0}, "ahead of the player is up", 0.01f);
  const SceneObject* ahead_icon = s.minimap->icon_of(ahead);
  ASSERT_NE(ahead_icon, nullptr);
  const auto* ahead_image = ahead_icon->get<Image>();
  ASSERT_NE(ahead_image, nullptr);
  EXPECT_EQ(ahead_image->color, (Color{0, 1, 0, 1}));
  p = s.icon_on_map(left);
  ASSERT_TRUE(p);
  expect_near(*p, {-0.5f, 0, 0}, "left of the player is left", 0.01f);
  p = s.icon_on_map(far);
  ASSERT_TRUE(p);
  expect_near(*p, {1, 0, 0}, "clamped onto the rim", 0.01f);

  // The player turns to face +z: the marker that was ahead is now to the right.
  s.player->set_rotation(Quat::from_heading(0));
  s.frame();
  p = s.icon_on_map(ahead);
  ASSERT_TRUE(p);
  expect_near(*p, {0.5f, 0, 0}, "after the turn", 0.01f);

  s.minimap->clamp_to_rim = false;
  s.frame();
  EXPECT_FALSE(s.icon_on_map(far)) << "hidden beyond the rim";
}

TEST(Minimap, ADisabledMarkerHasNoIconUntilEnabledAgain) {
  MinimapScene s;
  MapMarker& m = s.marker("School", {5, 0, 0});
  m.set_enabled(false);
  MapMarker& gone = s.marker("Shop", {0, 0, 5});
  s.frame();
  s.frame();
  EXPECT_FALSE(s.icon_on_map(m)) << "never enabled";
  ASSERT_TRUE(s.icon_on_map(gone));
  m.set_enabled(true);
  s.frame();
  std::optional<Vec3> p = s.icon_on_map(m);
  ASSERT_TRUE(p);
  expect_near(*p, {0.25f, 0, 0}, "enabled", 0.01f);
  m.set_enabled(false);
  gone.object().set_active(false);
  s.frame();
  EXPECT_FALSE(s.icon_on_map(m)) << "disabled again";
  EXPECT_FALSE(s.icon_on_map(gone)) << "its object inactive";
}

}  // namespace
}  // namespace fd::test
