// The overlay over the 3D view: window pixels from the top-left, clip rectangles, coverage masks
// (the font atlas) and a camera's render target (the minimap) drawn by the UI.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/draw/ui_draw_list.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd::test {
namespace {

// Quads in window pixels: (x, y, w, h), a colour, and what to draw them with.
class QuadOverlay : public OverlaySource {
 public:
  struct Quad {
    float x, y, w, h;
    Color colour;
    TextureId texture = 0;
    bool alpha_mask = false;
    int clip[4] = {0, 0, 0, 0};
  };
  std::vector<Quad> quads;
  int built_w = 0, built_h = 0;

  void build_overlay(int window_width, int window_height, UiDrawList& out) override {
    built_w = window_width;
    built_h = window_height;
    for (const Quad& q : quads) {
      auto base = uint32_t(out.vertices.size());
      out.vertices.push_back({q.x, q.y, 0, 0, q.colour});
      out.vertices.push_back({q.x + q.w, q.y, 1, 0, q.colour});
      out.vertices.push_back({q.x + q.w, q.y + q.h, 1, 1, q.colour});
      out.vertices.push_back({q.x, q.y + q.h, 0, 1, q.colour});
      UiDrawCommand c;
      c.texture = q.texture;
      c.first_index = uint32_t(out.indices.size());
      c.index_count = 6;
      c.alpha_mask = q.alpha_mask;
      c.clip_x = q.clip[0], c.clip_y = q.clip[1], c.clip_w = q.clip[2], c.clip_h = q.clip[3];
      out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      out.commands.push_back(c);
    }
  }
};

struct Rgb {
  int r, g, b;
};
Rgb at(const ImageData& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}
::testing::AssertionResult near(Rgb got, Rgb want) {
  if (std::abs(got.r - want.r) <= 8 && std::abs(got.g - want.g) <= 8 && std::abs(got.b - want.b) <= 8) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") instead of (" << want.r
                                       << ", " << want.g << ", " << want.b << ")";
}

TEST(RenderOverlay, DrawsQuadsInWindowPixelsWithClipsMasksAndRenderTargets) {
  ASSERT_TRUE(have_display());
  RenderTestWorld w;
  TextureBank bank;
  // The screen's camera sees plain black (it looks away from the wall); the minimap's camera sees
  // blue above a red wall.
  SceneObject& eye = w.world.create_object("Camera");
  eye.set_rotation(Quat::from_heading(180));
  Camera& cam = eye.add<Camera>();
  cam.clear = "colour";
  cam.background = {0, 0, 0, 1};
  TextureId minimap = bank.add_render_target(64, 64, "minimap");
  SceneObject& map_eye = w.world.create_object("MapCamera");
  map_eye.set_position({0, 0, -10});
  Camera& map_cam = map_eye.add<Camera>();
  map_cam.target_texture = "minimap";
  map_cam.clear = "colour";
  map_cam.background = {0, 0, 1, 1};
  w.add_mesh("Wall", "box", "red_glow", {0, -50, 0}, {400, 100, 1});  // its top edge at the camera's eye level
  Material red;
  red.colour = {1, 0, 0, 1};
  red.emissive = 1;  // its own colour whatever the light
  Renderer renderer;
  renderer.materials().add("red_glow", red);
  renderer.set_textures(&bank);
  // A coverage mask, black where covered: only its alpha may count.
  ImageData mask;
  mask.width = 2;
  mask.height = 1;
  mask.rgba = {0, 0, 0, 255, 0, 0, 0, 0};
  mask.smooth = false;
  TextureId glyph = bank.add(mask, "glyph");

  QuadOverlay ui;
  ui.quads.push_back({10, 10, 100, 100, {0, 1, 0, 1}});                               // green, top-left
  ui.quads.push_back({200, 10, 100, 100, {1, 1, 1, 1}, 0, false, {200, 10, 50, 50}});  // white, clipped
  ui.quads.push_back({400, 10, 100, 100, {1, 1, 0, 1}, glyph, true});                  // yellow where covered
  ui.quads.push_back({600, 10, 100, 100, {1, 1, 1, 1}, minimap});                      // the minimap
  renderer.set_overlay(&ui);

  ImageData img;
  Status s = renderer.render_offscreen(w.world, 1280, 720, img);
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(ui.built_w, 1280);
  EXPECT_EQ(ui.built_h, 720);
  EXPECT_TRUE(near(at(img, 60, 60), {0, 255, 0}));
  EXPECT_TRUE(near(at(img, 60, 200), {0, 0, 0})) << "below the quad the view shows";
  EXPECT_TRUE(near(at(img, 220, 30), {255, 255, 255}));
  EXPECT_TRUE(near(at(img, 280, 30), {0, 0, 0})) << "right of the clip rectangle";
  EXPECT_TRUE(near(at(img, 220, 90), {0, 0, 0})) << "below the clip rectangle";
  EXPECT_TRUE(near(at(img, 420, 60), {255, 255, 0})) << "covered: the vertex colour, not the mask's black";
  EXPECT_TRUE(near(at(img, 480, 60), {0, 0, 0})) << "uncovered: nothing drawn";
  EXPECT_TRUE(near(at(img, 650, 20), {0, 0, 255})) << "the minimap's sky at its top";
  EXPECT_TRUE(near(at(img, 650, 100), {255, 0, 0})) << "the minimap's wall at its bottom";
  EXPECT_EQ(renderer.stats().cameras, 2);

  // A picture changed on the CPU side shows once its version moves on.
  ImageData* changed = bank.get(glyph);
  changed->rgba[7] = 255;
  ASSERT_TRUE(renderer.render_offscreen(w.world, 1280, 720, img));
  EXPECT_TRUE(near(at(img, 480, 60), {0, 0, 0})) << "same version: the old upload stays";
  ++changed->version;
  ASSERT_TRUE(renderer.render_offscreen(w.world, 1280, 720, img));
  EXPECT_TRUE(near(at(img, 480, 60), {255, 255, 0})) << "new version: uploaded again";
}


TEST(RenderOverlay, KeepsStillPartsAndRedrawsWhatChangedWithTheSameBlend) {
  ASSERT_TRUE(have_display());
  RenderTestWorld w;
  SceneObject& eye = w.world.create_object("Camera");
  Camera& cam = eye.add<Camera>();
  cam.clear = "colour";
  cam.background = {0, 0, 1, 1};
  Renderer renderer;
  QuadOverlay ui;
  // Two translucent layers over a blue view: what stays of the view behind them must come out as
  // if each had been blended straight over it.
  ui.quads.push_back({10, 10, 100, 100, {1, 0, 0, 0.5f}});
  ui.quads.push_back({10, 10, 100, 100, {1, 1, 1, 0.5f}});
  ui.quads.push_back({300, 10, 50, 50, {0, 1, 0, 1}});
  renderer.set_overlay(&ui);
  ImageData img;
  ASSERT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
  EXPECT_TRUE(near(at(img, 60, 60), {191, 128, 191}));
  EXPECT_TRUE(near(at(img, 320, 30), {0, 255, 0}));

  // The green quad moves; the translucent ones stay as they were.
  ui.quads[2].x = 500;
  ASSERT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
  EXPECT_TRUE(near(at(img, 320, 30), {0, 0, 255})) << "where the quad was the view shows again";
  EXPECT_TRUE(near(at(img, 520, 30), {0, 255, 0}));
  EXPECT_TRUE(near(at(img, 60, 60), {191, 128, 191})) << "the kept layers are not blended twice";
  ui.quads.clear();
  ASSERT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
  EXPECT_TRUE(near(at(img, 60, 60), {0, 0, 255})) << "an empty overlay leaves nothing behind";
  EXPECT_TRUE(near(at(img, 520, 30), {0, 0, 255}));
}


TEST(RenderOverlay, AnOpaquePageOverTheWholeWindowSparesTheViewUnderIt) {
  ASSERT_TRUE(have_display());
  RenderTestWorld w;
  SceneObject& eye = w.world.create_object("Camera");
  Camera& cam = eye.add<Camera>();
  cam.clear = "colour";
  cam.background = {0, 0, 1, 1};
  Renderer renderer;
  QuadOverlay ui;
  ui.quads.push_back({10, 10, 50, 50, {1, 0, 0, 1}});  // under the page: never seen
  ui.quads.push_back({0, 0, 640, 360, {0, 1, 0, 1}});
  ui.quads.push_back({100, 100, 50, 50, {1, 1, 1, 1}});  // a button on the page
  renderer.set_overlay(&ui);
  ImageData img;
  ASSERT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
  EXPECT_EQ(renderer.stats().cameras, 0) << "the view under the page is not drawn";
  EXPECT_TRUE(near(at(img, 30, 30), {0, 255, 0}));
  EXPECT_TRUE(near(at(img, 120, 120), {255, 255, 255}));
  EXPECT_TRUE(near(at(img, 400, 300), {0, 255, 0}));
  ui.quads[1].colour.a = 0.5f;  // see-through: the view and what is under the page show again
  ASSERT_TRUE(renderer.render_offscreen(w.world, 640, 360, img));
  EXPECT_EQ(renderer.stats().cameras, 1);
  EXPECT_TRUE(near(at(img, 400, 300), {0, 128, 128}));
  EXPECT_TRUE(near(at(img, 30, 30), {128, 128, 0}));
}

}  // namespace
}  // namespace fd::test
