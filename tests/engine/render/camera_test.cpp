// Cameras: which ones draw, in which order, and which one the player sees.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd::test {
namespace {

Camera& add_camera(RenderTestWorld& w, const char* name, float depth, Color background) {
  Camera& c = w.world.create_object(name).add<Camera>();
  c.depth = depth;
  c.clear = "colour";
  c.background = background;
  return c;
}

TEST(RenderCameras, TheCurrentCameraIsTheLastDrawnToTheScreen) {
  RenderTestWorld w;
  EXPECT_EQ(current_camera(w.world), nullptr);
  Camera& low = add_camera(w, "Low", 0, {});
  Camera& high = add_camera(w, "High", 5, {});
  Camera& map = add_camera(w, "Map", 9, {});
  map.target_texture = "minimap";  // draws into a picture, not to the screen
  EXPECT_EQ(current_camera(w.world), &high);
  high.set_enabled(false);
  EXPECT_EQ(current_camera(w.world), &low);
  high.set_enabled(true);
  high.object().set_active(false);
  EXPECT_EQ(current_camera(w.world), &low);
}

TEST(RenderCameras, ActiveEnabledCamerasDrawInDepthOrder) {
  ASSERT_TRUE(have_display());
  RenderTestWorld w;
  Renderer renderer;
  // Each camera clears to its own colour, so the picture shows the one drawn last.
  Camera& red = add_camera(w, "Red", 2, {1, 0, 0, 1});
  Camera& blue = add_camera(w, "Blue", 1, {0, 0, 1, 1});
  auto centre = [&] {
    ImageData img;
    EXPECT_TRUE(renderer.render_offscreen(w.world, 64, 36, img));
    const uint8_t* p = &img.rgba[(18 * 64 + 32) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(renderer.stats().cameras, 2);
  red.depth = 0;
  EXPECT_EQ(centre(), (std::array<int, 3>{0, 0, 255}));
  blue.set_enabled(false);
  EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
  red.object().set_active(false);
  std::array<int, 3> none = centre();
  EXPECT_EQ(renderer.stats().cameras, 0);
  EXPECT_TRUE(none[0] < 40 && none[1] < 40 && none[2] < 40) << "no camera: a dark, empty view";
  // A camera whose render target does not exist draws nothing either.
  red.object().set_active(true);
  red.target_texture = "nowhere";
  centre();
  EXPECT_EQ(renderer.stats().cameras, 0);
}

// The cutaway's clear core: a cone from the eye (1 m wide) to just short of the focus (the given
// radius there), less its stippled rim.
TEST(RenderCutaway, ClearsTheConeBetweenTheEyeAndJustShortOfTheFocus) {
  const Cutaway cut{{0, 0, 0}, {0, 0, 4}, 1.6f};
  struct Case {
    const char* where;
    Vec3 point;
    bool cut;
  };
  for (const Case& c : {Case{"on the line, half way", {0, 0, 2}, true},
                        Case{"behind the eye", {0, 0, -0.5f}, false},
                        Case{"just short of the focus", {0, 0, 3.9f}, true},
                        Case{"within the margin before the focus", {0, 0, 3.97f}, false},
                        Case{"beyond the focus", {0, 0, 5}, false},
                        Case{"inside the cone's wide end", {1.0f, 0, 3.6f}, true},
                        Case{"inside the narrow end", {0.6f, 0, 0.2f}, true},
                        Case{"as far out at the narrow end", {1.0f, 0, 0.2f}, false},
                        Case{"in the rim", {0, 1.2f, 3}, false},
                        Case{"outside the cone", {0, 1.6f, 3}, false}}) {
    EXPECT_EQ(cut_away(cut, c.point), c.cut) << c.where;
  }
  EXPECT_FALSE(cut_away(Cutaway{{0, 0, 0}, {0, 0, 4}, 0}, {0, 0, 2})) << "radius 0 opens nothing";
}

}  // namespace
}  // namespace fd::test
