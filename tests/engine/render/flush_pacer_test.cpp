#include "engine/render/internal/flush_pacer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/render_test_world.h"
#include "tests/engine/render/test_display.h"

namespace fd {
namespace {

// Which of a run of draws (their triangle counts) the pacer flushes after.
std::vector<bool> flushes(FlushPacer pacer, const std::vector<uint64_t>& draws) {
  std::vector<bool> out;
  for (uint64_t t : draws) out.push_back(pacer.add(t));
  return out;
}

TEST(RenderFlushPacer, FlushesOnceEnoughTrianglesWereDrawnThenCountsAfresh) {
  struct Case {
    uint32_t every;
    std::vector<uint64_t> draws;
    std::vector<bool> expected;
  } cases[] = {
      {0, {100000, 5000, 1}, {false, false, false}},                // off (a GPU): never
      {4000, {1000, 2000, 999, 1}, {false, false, false, true}},    // the draw that reaches the pace
      {4000, {3000, 3000, 3000}, {false, true, false}},             // what was over does not carry
      {4000, {50000, 1, 3999}, {true, false, true}},                // one huge draw flushes once
      {4000, {0, 0}, {false, false}},                               // empty draws count nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(flushes(FlushPacer(c.every), c.draws), c.expected) << "every " << c.every;
  }
}

// Flushing changes when the raster threads work, never what they draw: a scene of moving shapes and
// their shadows comes out the same, byte for byte, flushed after every draw and never flushed.
TEST(RenderFlushPacer, FlushingBetweenDrawsLeavesThePictureAsItWas) {
  ASSERT_TRUE(test::have_display());
  test::RenderTestWorld t;
  t.world.create_object("Sky").add<Environment>();
  SceneObject& sun = t.world.create_object("Sun");
  sun.set_rotation(Quat::look_rotation(normalize(Vec3{1, -1, 0.3f})));
  sun.add<DirectionalLight>();
  SceneObject& eye = t.world.create_object("Camera");
  eye.set_position({0, 6, -10});
  eye.look_at({0, 0, 4});
  eye.add<Camera>();
  const char* shapes[] = {"box", "sphere", "capsule", "cone"};
  for (int i = 0; i < 40; ++i) {
    t.add_mesh("Thing", shapes[i % 4], i % 3 ? "red" : "green", {float(i % 8) * 1.5f - 5, 0.7f, float(i / 8) * 2},
               Vec3::one(), false);
  }
  t.add_mesh("Ground", "plane", "green", {}, {100, 1, 100});
  ImageData pictures[2];
  int paces[2] = {1, 0};
  for (int k = 0; k < 2; ++k) {
    RendererOptions options;
    options.triangles_per_flush = paces[k];
    Renderer renderer(options);
    renderer.materials().add("red", Material{{0.85f, 0.1f, 0.08f, 1}});
    renderer.materials().add("green", Material{{0.3f, 0.7f, 0.25f, 1}});
    ASSERT_TRUE(renderer.render_offscreen(t.world, 640, 360, pictures[k])) << "pace " << paces[k];
  }
  ASSERT_EQ(pictures[0].rgba.size(), pictures[1].rgba.size());
  // Something was drawn: the shapes' red is in the picture.
  bool red = false;
  for (size_t i = 0; i + 3 < pictures[0].rgba.size() && !red; i += 4) {
    red = pictures[0].rgba[i] > 150 && pictures[0].rgba[i + 1] < 80;
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(pictures[0].rgba == pictures[1].rgba);
}

}  // namespace
}  // namespace fd
