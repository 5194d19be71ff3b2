// Frames drawn into a real window at half scale: what the window shows, the still view kept between
// frames, and shadows of moving casters over the kept map of the still ones.
#include <gtest/gtest.h>

#include <functional>

#include "engine/draw/ui_draw_list.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/camera_math.h"
#include "engine/render/directional_light.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd::test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb area(const ImageData& img, int x, int y, int half = 4) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int j = y - half; j <= y + half; ++j) {
    for (int i = x - half; i <= x + half; ++i) {
      const uint8_t* p = &img.rgba[(size_t(j) * size_t(img.width) + size_t(i)) * 4];
      r += p[0], g += p[1], b += p[2], ++n;
    }
  }
  return {int(r / n), int(g / n), int(b / n)};
}

// A moving red box on a still green ground, the sun to the left: its shadow falls to +x.
class WindowWorld : public RenderTestWorld {
 public:
  WindowWorld() {
    world.create_object("Sky").add<Environment>();
    SceneObject& sun = world.create_object("Sun");
    sun.set_rotation(Quat::look_rotation(normalize(Vec3{1, -1, 0.2f})));
    sun.add<DirectionalLight>();
    SceneObject& eye = world.create_object("Camera");
    eye.set_position({0, 1.6f, -6});
    eye.look_at({0, 0.6f, 0});
    eye.add<Camera>();
    box = &add_mesh("Box", "box", "red", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f}, /*is_static=*/false).object();
    add_mesh("Ground", "plane", "green", {}, {1000, 1, 1000});
    renderer.materials().add("red", Material{{0.85f, 0.1f, 0.08f, 1}});
    renderer.materials().add("green", Material{{0.3f, 0.7f, 0.25f, 1}});
  }
  ScreenPoint on_screen(Vec3 p) const {
    const SceneObject& eye = world.find_first<Camera>()->object();
    Mat4 vp = projection_matrix(Lens{}, 1280.0f / 720.0f) * view_matrix(eye.position(), eye.rotation());
    return project_to_screen(vp, p, 1280, 720);
  }
  SceneObject* box = nullptr;
  Renderer renderer{[] {
    RendererOptions o;
    o.render_scale = 0.5f;  // as on software GL, whatever this machine has
    return o;
  }()};
};

class WindowFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(have_display());
    Status s = Window::open(WindowOptions{}, window_);
    ASSERT_TRUE(s) << s.message();
    t_.renderer.attach_window(window_.get());
  }
  void TearDown() override { t_.renderer.attach_window(nullptr); }
  WindowWorld t_;
  std::unique_ptr<Window> window_;
};

// One quad of the UI, whose colour the test changes.
class OneQuad : public OverlaySource {
 public:
  void build_overlay(int, int, UiDrawList& out) override {
    for (UiVertex v : {UiVertex{10, 10, 0, 0, colour}, UiVertex{60, 10, 0, 0, colour}, UiVertex{60, 60, 0, 0, colour},
                       UiVertex{10, 60, 0, 0, colour}}) {
      out.vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(i);
    UiDrawCommand c;
    c.index_count = 6;
    out.commands.push_back(c);
  }
  Color colour{1, 1, 1, 1};
};

TEST_F(WindowFrames, AStillScreenIsNeitherDrawnNorShownAgainUntilAnythingChanges) {
  OneQuad ui;
  t_.renderer.set_overlay(&ui);
  t_.renderer.render(t_.world);
  EXPECT_TRUE(t_.renderer.presented());
  EXPECT_FALSE(t_.renderer.stats().still);
  EXPECT_GE(t_.renderer.stats().draw_calls, 4);  // shadows, two meshes, the sky, the UI
  t_.renderer.render(t_.world);
  EXPECT_TRUE(t_.renderer.stats().still) << "nothing moved";
  EXPECT_FALSE(t_.renderer.presented()) << "the window shows this picture already";
  EXPECT_EQ(t_.renderer.stats().draw_calls, 0);

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"the box moved", [&] { t_.box->set_position({0.2f, 0.75f, 0}); }},
      {"the camera turned", [&] { t_.world.find_first<Camera>()->object().look_at({0.3f, 0.6f, 0}); }},
      {"the sun turned", [&] {
         t_.world.find_first<DirectionalLight>()->object().set_rotation(
             Quat::look_rotation(normalize(Vec3{1, -1.2f, 0.2f})));
       }},
      {"a material changed", [&] { t_.renderer.materials().add("red", Material{{0.1f, 0.1f, 0.9f, 1}}); }},
  };
  for (const Change& c : changes) {
    c.make();
    t_.renderer.render(t_.world);
    EXPECT_FALSE(t_.renderer.stats().still) << c.what;
    EXPECT_TRUE(t_.renderer.presented()) << c.what;
    t_.renderer.render(t_.world);
    EXPECT_FALSE(t_.renderer.presented()) << c.what << ", then nothing";
  }
  // Only the UI changes: the kept view with the new UI over it.
  ui.colour = Color{1, 0, 0, 1};
  t_.renderer.render(t_.world);
  EXPECT_TRUE(t_.renderer.stats().still);
  EXPECT_TRUE(t_.renderer.presented()) << "the UI changed";
  EXPECT_EQ(t_.renderer.stats().draw_calls, 2) << "the quad into the UI's picture, that picture over the view";
  t_.renderer.render(t_.world);
  EXPECT_FALSE(t_.renderer.presented());
  t_.renderer.set_overlay(nullptr);
}

TEST_F(WindowFrames, AMovingCastersShadowLeavesTheKeptMapWithIt) {
  ScreenPoint shade = t_.on_screen({1.4f, 0, -0.4f}), lit = t_.on_screen({-1.4f, 0, -0.4f});
  ImageData img;
  auto draw = [&] {
    // Drawn twice: the kept still view must show the same as a drawn one.
    for (int i = 0; i < 2; ++i) t_.renderer.render(t_.world);
    ASSERT_TRUE(t_.renderer.render_window(t_.world, img));
  };
  draw();
  ASSERT_EQ(img.width, window_->width());
  Rgb box = area(img, 640, int(t_.on_screen({0, 0.75f, -0.75f}).y));
  EXPECT_TRUE(box.r > 120 && box.r > 2 * box.g) << "the half-scale view fills the window: box " << box.r;
  Rgb s = area(img, int(shade.x), int(shade.y)), l = area(img, int(lit.x), int(lit.y));
  EXPECT_LT(s.g, l.g * 8 / 10) << "the box's shadow: " << s.g << " vs " << l.g;

  // Out of the way (behind the camera): its shadow goes with it.
  t_.box->set_position({0, 0.75f, -40});
  draw();
  s = area(img, int(shade.x), int(shade.y));
  l = area(img, int(lit.x), int(lit.y));
  EXPECT_NEAR(s.g, l.g, 12) << "no shadow left where the box stood: " << s.g << " vs " << l.g;

  // Back: the shadow is drawn again over the kept map.
  t_.box->set_position({0, 0.75f, 0});
  draw();
  s = area(img, int(shade.x), int(shade.y));
  l = area(img, int(lit.x), int(lit.y));
  EXPECT_LT(s.g, l.g * 8 / 10) << "the shadow is back: " << s.g << " vs " << l.g;
}

// Without a camera (the splash, the menus) the half-scale view is not stretched into the window: the
// window is cleared to the blank colour instead, under the UI. A camera that comes (the first one of
// the renderer's life, whose 3D passes are built then, or one back again) fills the window with its view.
TEST_F(WindowFrames, WithoutACameraTheWindowIsBlankUnderTheUiAndACameraFillsItAgain) {
  OneQuad ui;
  t_.renderer.set_overlay(&ui);
  SceneObject& eye = t_.world.find_first<Camera>()->object();
  const ScreenPoint box = t_.on_screen({0, 0.75f, 0});
  for (bool with_camera : {false, true, false, true}) {
    SCOPED_TRACE(with_camera ? "with the camera" : "without a camera");
    eye.set_active(with_camera);
    ImageData img;
    ASSERT_TRUE(t_.renderer.render_window(t_.world, img));
    ASSERT_EQ(img.width, window_->width());
    Rgb quad = area(img, 35, 35);
    EXPECT_GT(quad.r + quad.g + quad.b, 3 * 240) << "the UI is drawn either way";
    Rgb at_box = area(img, int(box.x), int(box.y));
    Rgb corner = area(img, img.width - 20, img.height - 20);
    if (with_camera) {
      EXPECT_TRUE(at_box.r > 120 && at_box.r > 2 * at_box.g) << "the box: " << at_box.r << " " << at_box.g;
    } else {
      for (Rgb c : {at_box, corner}) {
        EXPECT_LT(c.r, 40);  // the blank colour, 0.08 0.08 0.1 in sRGB terms
        EXPECT_LT(c.b, 45);
      }
    }
  }
  t_.renderer.set_overlay(nullptr);
}

// At half scale each pixel of the 3D view covers an exact 2 x 2 block of the window, right way up:
// sharp edges, neither blurred nor shifted by a pixel.
TEST_F(WindowFrames, AtHalfScaleEachViewPixelIsAnExactBlockOfFourWindowPixels) {
  ImageData img;
  ASSERT_TRUE(t_.renderer.render_window(t_.world, img));
  ASSERT_EQ(img.width % 2, 0);
  ASSERT_EQ(img.height % 2, 0);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  };
  int odd = 0, edges = 0;
  for (int y = 0; y < img.height; y += 2) {
    for (int x = 0; x < img.width; x += 2) {
      uint32_t c = pixel(x, y);
      odd += pixel(x + 1, y) != c || pixel(x, y + 1) != c || pixel(x + 1, y + 1) != c;
      if (x + 2 < img.width) edges += pixel(x + 2, y) != c;
    }
  }
  EXPECT_EQ(odd, 0) << "blocks of four window pixels that differ";
  EXPECT_GT(edges, 100) << "the picture has edges for the blocks to show";
  const ScreenPoint box = t_.on_screen({0, 0.75f, 0});
  Rgb at_box = area(img, int(box.x), int(box.y));
  EXPECT_TRUE(at_box.r > 120 && at_box.r > 2 * at_box.g) << "the box, where it stands: " << at_box.r;
}

}  // namespace
}  // namespace fd::test
