// The town map: the map's square cut out of the town's picture at the followed place and heading,
// the background beyond the town, moving things left off, and the town drawn again only when the
// still scenery changes.
#include <gtest/gtest.h>

#include "engine/draw/ui_draw_list.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/town_map.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd::test {
namespace {

TEST(TownMapGeometry, TheMapsCornersFallWhereTheHeadingTurnsThem) {
  TownMap m;
  m.area_centre = {10, 0, -20};
  m.area_size = 200;
  m.view_size = 40;
  struct Case {
    Vec3 centre;
    float heading;
    float s, t;
    Vec3 world;
  };
  for (Case c : {Case{{0, 5, 0}, 0, 0.5f, 0.5f, {0, 0, 0}}, Case{{0, 0, 0}, 0, 0.5f, 1, {0, 0, 20}},
                 Case{{0, 0, 0}, 0, 1, 0.5f, {20, 0, 0}}, Case{{0, 0, 0}, 0, 0, 0, {-20, 0, -20}},
                 Case{{0, 0, 0}, 90, 0.5f, 1, {20, 0, 0}}, Case{{0, 0, 0}, 90, 1, 0.5f, {0, 0, -20}},
                 Case{{3, 0, 4}, 180, 0.5f, 1, {3, 0, -16}}, Case{{3, 0, 4}, -90, 1, 1, {-17, 0, 24}}}) {
    SCOPED_TRACE(testing::Message() << "heading " << c.heading << " at " << c.s << ", " << c.t);
    m.centre = c.centre;
    m.heading = c.heading;
    Vec3 w = m.world_at(c.s, c.t);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.z, c.world.z, 1e-3f);
    Vec3 uv = m.town_uv(c.s, c.t);
    EXPECT_NEAR(uv.x, (c.world.x - 10) / 200 + 0.5f, 1e-5f);
    EXPECT_NEAR(uv.y, (c.world.z + 20) / 200 + 0.5f, 1e-5f);
  }
}

struct Rgb {
  int r, g, b;
};

// The strongest channel of a pixel: 'r', 'g', 'b', or '-' when none stands out (black, grey).
char hue(Rgb p) {
  int top = std::max({p.r, p.g, p.b});
  if (top < 100) return '-';
  int n = (p.r > top - 60) + (p.g > top - 60) + (p.b > top - 60);
  if (n != 1) return '-';
  return p.r == top ? 'r' : p.g == top ? 'g' : 'b';
}

// Shows one picture of the bank over the top-left 300 x 300 window pixels.
class PictureOverlay : public OverlaySource {
 public:
  TextureId texture = 0;
  void build_overlay(int, int, UiDrawList& out) override {
    Color white{1, 1, 1, 1};
    out.vertices = {{0, 0, 0, 0, white}, {300, 0, 1, 0, white}, {300, 300, 1, 1, white}, {0, 300, 0, 1, white}};
    out.indices = {0, 1, 2, 0, 2, 3};
    UiDrawCommand c;
    c.texture = texture;
    c.index_count = 6;
    out.commands = {c};
  }
};

// A town 100 m across on a blank ground: a red square 20 m north of the middle, a blue one 20 m east,
// a yellow moving box at the middle; the screen's camera looks away from all of them. The map is
// 60 m across, shown 300 pixels wide (5 pixels a metre, its middle at 150, 150).
struct TownScene {
  RenderTestWorld w;
  TextureBank bank;
  Renderer renderer{options()};
  PictureOverlay ui;
  TownMap* map = nullptr;
  SceneObject* north = nullptr;

  static RendererOptions options() {
    RendererOptions o;
    o.picture_interval = 1;  // a new cut in every frame drawn (software GL waits three)
    return o;
  }

  TownScene() {
    SceneObject& eye = w.world.create_object("Camera");
    eye.set_position({0, 0, -200});
    eye.set_rotation(Quat::from_heading(180));
    Camera& cam = eye.add<Camera>();
    cam.clear = "colour";
    cam.background = {0, 0, 0, 1};
    for (auto [name, colour] : {std::pair{"red", Color{1, 0, 0, 1}}, {"blue", Color{0, 0, 1, 1}},
                                {"yellow", Color{1, 1, 0, 1}}}) {
      Material m;
      m.colour = colour;
      m.emissive = 1;  // its own colour whatever the light
      renderer.materials().add(name, m);
    }
    north = &w.add_mesh("North", "box", "red", {0, 0, 20}, {10, 1, 10}).object();
    w.add_mesh("East", "box", "blue", {20, 0, 0}, {10, 1, 10});
    w.add_mesh("Walker", "box", "yellow", {0, 0, 0}, {10, 2, 10}, /*is_static=*/false);
    bank.add_render_target(64, 64, "map");
    bank.add_render_target(512, 512, "town");
    map = &w.world.create_object("Town Map").add<TownMap>();
    map->texture = "map";
    map->town_texture = "town";
    map->area_size = 100;
    map->view_size = 60;
    map->height = 30;
    map->background = {0, 1, 0, 1};
    ui.texture = bank.find("map");
    renderer.set_textures(&bank);
    renderer.set_overlay(&ui);
  }

  // The hues at window pixels (x, y) of the map shown.
  std::string hues(std::initializer_list<std::pair<int, int>> points) {
    ImageData img;
    EXPECT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
    std::string out;
    for (auto [x, y] : points) {
      const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
      out += hue({p[0], p[1], p[2]});
    }
    return out;
  }
};

TEST(TownMapPicture, ShowsThePartOfTheTownAroundTheCentreTurnedToTheHeading) {
  ASSERT_TRUE(have_display());
  TownScene s;
  // Sampled 20 m from the middle up, right, down and left, then the middle itself.
  auto around = [&] { return s.hues({{150, 50}, {250, 150}, {150, 250}, {50, 150}, {150, 150}}); };
  struct Case {
    Vec3 centre;
    float heading;
    const char* want;  // up, right, down, left, middle
  };
  for (Case c : {Case{{0, 0, 0}, 0, "rbggg"}, Case{{0, 0, 0}, 90, "bggrg"}, Case{{0, 0, 0}, 180, "ggrbg"},
                 Case{{0, 0, 0}, -90, "grbgg"}, Case{{20, 0, 0}, 0, "ggggb"}}) {
    SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << ", heading " << c.heading);
    s.map->centre = c.centre;
    s.map->heading = c.heading;
    EXPECT_EQ(around(), c.want) << "up, right, down, left, middle; the moving box is not on the map";
  }
  // Beyond the town's picture the map shows the background, not the picture's edge stretched.
  // The picture's right edge runs through the blue square.
  s.map->area_centre = {5, 0, 0};
  s.map->area_size = 40;
  s.map->background = {0, 0, 0, 1};
  s.map->centre = {20, 0, 0};
  s.map->heading = 0;
  EXPECT_EQ(s.hues({{150, 150}, {290, 150}}), "b-");
}

TEST(TownMapPicture, TheTownIsDrawnAgainOnlyWhenTheStillSceneryChanges) {
  ASSERT_TRUE(have_display());
  TownScene s;
  EXPECT_EQ(s.hues({{150, 50}, {150, 250}}), "rg");
  const int with_town = s.renderer.stats().draw_calls;
  // Turning the map cuts another part out of the same picture: the scene is not drawn for it.
  s.map->heading = 180;
  EXPECT_EQ(s.hues({{150, 50}, {150, 250}}), "gr");
  const int turned = s.renderer.stats().draw_calls;
  EXPECT_LT(turned, with_town);
  // The still scenery changes (the square goes, another comes in the south): the town is drawn again.
  s.map->heading = 0;
  s.north->set_active(false);
  s.w.add_mesh("South", "box", "red", {0, 0, -20}, {10, 1, 10});
  EXPECT_EQ(s.hues({{150, 50}, {150, 250}}), "gr");
  EXPECT_GT(s.renderer.stats().draw_calls, turned);
}

}  // namespace
}  // namespace fd::test
