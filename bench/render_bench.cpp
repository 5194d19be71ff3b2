/*
 * Measures what a frame costs when a large grid of objects is drawn, three times over: static,
 * moving, and static with multisampling forced on. Each pass opens its own window and world, fills
 * the world with the same grid, lets a few frames settle and then times the rest by wall clock and
 * processor time. The moving pass adds a system that rewrites the transforms each frame, from a
 * list filled while the grid is built. The first pass to fail ends the bench with an error.
 */
#include "bench/render_bench.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/environment.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render.h"
#include "engine/render/renderer.h"
#include "engine/render/virtual_display.h"
#include "engine/platform/window.h"

namespace fd::bench {
namespace {

constexpr int kColumns = 50, kRows = 40;  // 2,000 objects
constexpr float kSpacing = 3;

// Moves every moving item a little each frame, so that the moving grid's figure pays for what a
// moving scene costs (fresh transforms, a shadow map drawn again): a slow bob of 10 cm and a turn
// of 30 degrees a second, each item out of step with its neighbours.
class Bobber : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_after(SystemSlot::Anim);
  // The pose at rest, recorded by build_grid. Each frame's pose is worked out from it and the
  // world's time, not from the last frame's pose, so errors do not build up. An object that is
  // gone is skipped by its id.
  struct Item {
    ObjectId id;
    Vec3 rest;
    float heading = 0;
  };
  std::vector<Item> items;

  void update(World& world) override {
    float t = float(world.time().time);
    for (size_t i = 0; i < items.size(); ++i) {
      SceneObject* o = world.get(items[i].id);
      if (!o) continue;
      float phase = float(i) * 0.37f;
      o->set_position(items[i].rest + Vec3{0, 0.1f * std::sin(2 * t + phase), 0});
      o->set_rotation(Quat::from_heading(items[i].heading + 30 * t));
    }
  }
};

// bobber is null for the static grid and set for the moving one; the ground is static in both.
void build_grid(World& world, Renderer& renderer, bool is_static, Bobber* bobber) {
  const char* meshes[] = {"box", "rounded_box", "sphere", "cylinder", "cone", "capsule"};
  const Color colours[] = {{0.9f, 0.4f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.95f, 0.8f, 0.3f, 1},
                           {0.5f, 0.8f, 0.4f, 1}, {0.8f, 0.5f, 0.8f, 1}, {0.95f, 0.95f, 0.9f, 1},
                           {0.6f, 0.45f, 0.3f, 1}, {0.4f, 0.8f, 0.8f, 1}};
  for (int i = 0; i < 8; ++i) {
    Material m;
    m.colour = colours[i];
    // Materials 1, 4 and 7 are striped. The names made here must match those the items ask for
    // below.
    if (i % 3 == 1) m.pattern = Pattern::Stripes;
    renderer.materials().add("bench_" + std::to_string(i), m);
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      int n = r * kColumns + c;
      SceneObject& o = world.create_object("Item");
      o.set_position({(float(c) - kColumns / 2.0f) * kSpacing, 0.6f, float(r) * kSpacing});
      o.set_rotation(Quat::from_heading(float(n * 37 % 360)));
      o.set_local_scale({1.2f, 1.2f, 1.2f});
      MeshRenderer& m = o.add<MeshRenderer>();
      m.mesh.name = meshes[n % 6];
      // Dividing by 6 first gives all 48 pairs of shape and material: item 0 is a box in bench_0,
      // item 6 a box in bench_1, and item 48 starts again. A plain n % 8 would give only 24 pairs,
      // as 6 and 8 share the factor 2.
      m.material.name = "bench_" + std::to_string((n / 6) % 8);
      m.is_static = is_static;
      if (bobber) bobber->items.push_back({o.id(), o.position(), float(n * 37 % 360)});
    }
  }
  SceneObject& ground = world.create_object("Ground");
  ground.set_local_scale({400, 1, 400});
  MeshRenderer& g = ground.add<MeshRenderer>();
  g.mesh.name = "plane";
  g.is_static = true;
  world.create_object("Environment").add<Environment>();
  SceneObject& sun = world.create_object("Sun");
  sun.set_rotation(Quat::euler(50, 30, 0));
  sun.add<DirectionalLight>();
  SceneObject& eye = world.create_object("Camera");
  eye.set_position({0, 14, -18});
  eye.look_at({0, 0, 40});
  eye.add<Camera>();
}

struct Timing {
  double wall_ms = 0, cpu_ms = 0;  // per frame
};

// Over `frames` frames after a few to settle (the first one merges the static batches).
Timing time_frames(World& world, int frames) {
  for (int i = 0; i < 5; ++i) world.frame(1 / 60.0f);
  // The wall clock starts before the processor clock and stops after it, so it spans the same
  // frames. Processor time sums all threads and can exceed wall time. frames must be above zero.
  auto t0 = std::chrono::steady_clock::now();
  std::clock_t c0 = std::clock();
  for (int i = 0; i < frames; ++i) world.frame(1 / 60.0f);
  std::clock_t c1 = std::clock();
  auto t1 = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(t1 - t0).count() / frames,
          1000.0 * double(c1 - c0) / CLOCKS_PER_SEC / frames};
}

struct Run {
  Timing time;
  RenderStats stats;
  std::string device;
};

// Fills out only when the window opens; otherwise the window's error is returned and out is left
// as it was. The window is declared before the world, so it is destroyed after it.
Status run(const TypeRegistry& registry, bool is_static, bool force_msaa, int frames, Run& out) {
  WindowOptions options;
  options.vsync = false;  // the figure is the drawing, not the display's rate
  options.msaa_on_software = force_msaa;
  std::unique_ptr<Window> window;
  if (Status s = Window::open(options, window); !s) return s;
  World world(registry);
  auto& renderer = world.add_system<Renderer>();
  renderer.attach_window(window.get());
  Bobber* bobber = nullptr;
  if (!is_static) bobber = &world.add_system<Bobber>();
  build_grid(world, renderer, is_static, bobber);
  out.time = time_frames(world, frames);
  out.stats = renderer.stats();
  out.device = renderer.device_name();
  renderer.attach_window(nullptr);  // free its GPU objects while the context lives
  return Status::ok();
}

}  // namespace

RenderFigures run_render_bench(int frames) {
  RenderFigures f;
  f.frames = frames;
  f.objects = kColumns * kRows;
  // Written by hand: run() sets no size in its WindowOptions, so these must agree with the default
  // there.
  f.width = 1280;
  f.height = 720;
  // Declared ahead of the runs so that a virtual display outlives all three windows. It stays null
  // when a display is already available.
  std::unique_ptr<VirtualDisplay> display;
  if (!Window::display_available()) {
    if (Status s = VirtualDisplay::start(display); !s) {
      f.error = s.message();
      return f;
    }
  }
  TypeRegistry registry;
  register_render_types(registry);
  Run s, d, msaa;
  // Each run starts only if the one before succeeded, so st holds the first failure and no timings
  // are copied out after one.
  Status st = run(registry, true, false, frames, s);
  if (st) st = run(registry, false, false, frames, d);
  if (st) st = run(registry, true, true, frames, msaa);
  if (!st) {
    f.error = st.message();
    return f;
  }
  f.device = s.device;
  f.static_ms_per_frame = s.time.wall_ms;
  f.static_cpu_ms_per_frame = s.time.cpu_ms;
  f.static_draw_calls = s.stats.draw_calls;
  f.triangles = s.stats.triangles;
  f.dynamic_ms_per_frame = d.time.wall_ms;
  f.dynamic_draw_calls = d.stats.draw_calls;
  f.static_msaa_ms_per_frame = msaa.time.wall_ms;
  return f;
}

}  // namespace fd::bench
