// Screenshots: a tiny world drawn offscreen under a real (virtual) display, checked by the colours of
// a few places of the picture; and the plain answer when there is no display at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

Rgb pixel(const ImageData& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

// Mean colour of a small square around (x, y), so one odd pixel at an edge decides nothing.
Rgb area(const ImageData& img, int x, int y, int half = 4) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int j = y - half; j <= y + half; ++j) {
    for (int i = x - half; i <= x + half; ++i) {
      Rgb p = pixel(img, i, j);
      r += p.r, g += p.g, b += p.b, ++n;
    }
  }
  return {int(r / n), int(g / n), int(b / n)};
}

std::string describe(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class TinyWorld : public RenderTestWorld {
 public:
  TinyWorld() {
    SceneObject& sky = world.create_object("Sky");
    sky.add<Environment>();
    SceneObject& sun = world.create_object("Sun");
    sun.set_rotation(Quat::look_rotation(sun_direction));
    sun.add<DirectionalLight>();
    SceneObject& eye = world.create_object("Camera");
    eye.set_position(eye_position);
    eye.look_at(look_at);
    eye.add<Camera>();
    add_mesh("Box", "box", "red", {0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
    add_mesh("Ground", "plane", "green", {}, {1000, 1, 1000});
    renderer.materials().add("red", Material{{0.85f, 0.1f, 0.08f, 1}});
    renderer.materials().add("green", Material{{0.3f, 0.7f, 0.25f, 1}});
  }
  // Where a world point shows in a 1280 x 720 picture of the camera.
  ScreenPoint on_screen(Vec3 p) const {
    SceneObject* eye = world.find_first<Camera>() ? &world.find_first<Camera>()->object() : nullptr;
    Mat4 vp = projection_matrix(Lens{}, 1280.0f / 720.0f) * view_matrix(eye->position(), eye->rotation());
    return project_to_screen(vp, p, 1280, 720);
  }
  Vec3 sun_direction = normalize(Vec3{1, -1, 0.2f});  // the sun stands to the left: shadows fall to +x
  Vec3 eye_position{0, 1.6f, -6};
  Vec3 look_at{0, 0.6f, 0};
  Renderer renderer;
};

TEST(RenderScreenshot, DrawsSkyBoxGroundShadowAndFogWhereTheyBelong) {
  ASSERT_TRUE(have_display());
  TinyWorld t;
  std::string path = (std::filesystem::temp_directory_path() / "fd_screenshot_test.png").string();
  std::filesystem::remove(path);
  Status s = t.renderer.screenshot(t.world, path);
  ASSERT_TRUE(s) << s.message();
  // A PNG of 1280 x 720: the signature, then the header chunk's big-endian width and height.
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  ASSERT_TRUE(in) << path << " is too short";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 1280);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 720);

  ImageData img;
  ASSERT_TRUE(t.renderer.render_offscreen(t.world, 1280, 720, img));
  EXPECT_GE(t.renderer.stats().draw_calls, 3);  // shadow casters, the two meshes, the sky

  Rgb sky = area(img, 640, 20);
  EXPECT_TRUE(sky.b > sky.r + 30 && sky.b > sky.g) << "sky " << describe(sky);
  Rgb box = area(img, 640, int(t.on_screen({0, 0.75f, -0.75f}).y));
  EXPECT_TRUE(box.r > 120 && box.r > 2 * box.g && box.r > 2 * box.b) << "box " << describe(box);
  Rgb ground = area(img, 640, 700);
  EXPECT_TRUE(ground.g > ground.r + 20 && ground.g > ground.b + 20) << "ground " << describe(ground);

  // The box's shadow lies on the ground on the side away from the sun; the same spot mirrored to the
  // sunny side is lit.
  ScreenPoint shade = t.on_screen({1.4f, 0, -0.4f}), lit = t.on_screen({-1.4f, 0, -0.4f});
  Rgb in_shadow = area(img, int(shade.x), int(shade.y)), in_sun = area(img, int(lit.x), int(lit.y));
  EXPECT_LT(in_shadow.g, in_sun.g * 8 / 10) << "shadow " << describe(in_shadow) << " sun " << describe(in_sun);
  EXPECT_TRUE(in_shadow.g > in_shadow.r && in_shadow.g > in_shadow.b) << "a shadow is darker ground, not black";

  // Far away the ground fades into the horizon's colour: just below the horizon it matches just above.
  int horizon = int(t.on_screen({0, 0, 5000}).y);
  Rgb below = area(img, 200, horizon + 4, 2), above = area(img, 200, horizon - 6, 2);
  EXPECT_NEAR(below.r, above.r, 12) << describe(below) << " vs " << describe(above);
  EXPECT_NEAR(below.g, above.g, 12) << describe(below) << " vs " << describe(above);
  EXPECT_NEAR(below.b, above.b, 12) << describe(below) << " vs " << describe(above);
}

// The shadow map of still casters is kept from frame to frame: a second picture of the same scene
// still has the shadow, and a sun moved to the other side moves the shadow with it.
TEST(RenderScreenshot, KeptShadowMapFollowsTheSun) {
  ASSERT_TRUE(have_display());
  TinyWorld t;
  ScreenPoint right = t.on_screen({1.4f, 0, -0.4f}), left = t.on_screen({-1.4f, 0, -0.4f});
  for (const char* when : {"first picture", "same scene again"}) {
    ImageData img;
    ASSERT_TRUE(t.renderer.render_offscreen(t.world, 1280, 720, img)) << when;
    Rgb r = area(img, int(right.x), int(right.y)), l = area(img, int(left.x), int(left.y));
    EXPECT_LT(r.g, l.g * 8 / 10) << when << ": right " << describe(r) << " left " << describe(l);
  }
  t.world.find_first<DirectionalLight>()->object().set_rotation(Quat::look_rotation(normalize(Vec3{-1, -1, 0.2f})));
  ImageData img;
  ASSERT_TRUE(t.renderer.render_offscreen(t.world, 1280, 720, img));
  Rgb r = area(img, int(right.x), int(right.y)), l = area(img, int(left.x), int(left.y));
  EXPECT_LT(l.g, r.g * 8 / 10) << "sun moved: right " << describe(r) << " left " << describe(l);
}

// A wall between the camera and the red box: with the camera's cutaway aimed at the box, the middle
// of the picture shows the box through static scenery and through a moving renderer marked
// see-through, not through other moving things; the wall away from the cone is still drawn.
TEST(RenderScreenshot, TheCutawayOpensSceneryBetweenTheCameraAndItsFocus) {
  ASSERT_TRUE(have_display());
  struct Case {
    const char* wall;
    bool is_static, see_through, cutaway, shows_box;
  };
  for (const Case& c : {Case{"static wall, no cutaway", true, false, false, false},
                        Case{"static wall", true, false, true, true},
                        Case{"moving wall", false, false, true, false},
                        Case{"moving see-through wall", false, true, true, true}}) {
    TinyWorld t;
    // The red box stands for the member the camera follows: a moving thing.
    for (MeshRenderer* r : t.world.find_all<MeshRenderer>()) {
      if (r->object().name() == "Box") r->is_static = false;
    }
    t.renderer.materials().add("grey", Material{{0.55f, 0.55f, 0.6f, 1}});
    MeshRenderer& wall = t.add_mesh("Wall", "box", "grey", {0, 1.5f, -3}, {8, 3, 0.2f}, c.is_static);
    wall.see_through = c.see_through;
    Camera* cam = t.world.find_first<Camera>();
    ASSERT_NE(cam, nullptr);
    if (c.cutaway) {
      cam->cutaway_focus = {0, 0.75f, 0};
      cam->cutaway_radius = 1.3f;
    }
    ImageData img;
    ASSERT_TRUE(t.renderer.render_offscreen(t.world, 1280, 720, img)) << c.wall;
    ScreenPoint middle = t.on_screen({0, 0.75f, -0.75f});
    Rgb seen = area(img, int(middle.x), int(middle.y));
    const bool red = seen.r > 120 && seen.r > 2 * seen.g && seen.r > 2 * seen.b;
    EXPECT_EQ(red, c.shows_box) << c.wall << ": " << describe(seen);
    ScreenPoint aside = t.on_screen({3.2f, 2.5f, -3.1f});
    Rgb side = area(img, int(aside.x), int(aside.y));
    EXPECT_TRUE(std::abs(side.r - side.b) < 25 && side.r > 60) << c.wall << ": wall aside " << describe(side);
  }
}

TEST(RenderScreenshot, WithoutADisplaySaysSoPlainly) {
  const char* old = std::getenv("DISPLAY");
  const char* old_wayland = std::getenv("WAYLAND_DISPLAY");
  std::string saved = old ? old : "", saved_wayland = old_wayland ? old_wayland : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  Status s;
  {
    TinyWorld t;
    s = t.renderer.screenshot(t.world, "/tmp/fd_never_written.png");
  }
  if (old) ::setenv("DISPLAY", saved.c_str(), 1);
  if (old_wayland) ::setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.message(), "screenshot: no display to render on (run under Xvfb or with a window)");
  EXPECT_FALSE(std::filesystem::exists("/tmp/fd_never_written.png"));
}

}  // namespace
}  // namespace fd::test
