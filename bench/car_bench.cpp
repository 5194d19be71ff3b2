// The family car's feel, measured by driving it: acceleration, turning circle and stopping distance.
#include "bench/car_bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <fstream>
#include <sstream>
#include <string>

#include "app/all_types.h"
#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/kits/car_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/world.h"

namespace fd::bench {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kKmh = 3.6f;

const std::string kAssets = FD_DEFAULT_ASSET_DIR;

std::string read_asset(const std::string& relative) {
  std::ifstream in(kAssets + "/" + relative);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A wide floor and the family car from its prefab, as the play scene drives it: dynamic, drag 0.05.
struct Track {
  TypeRegistry registry;
  AssetRegistry assets;
  std::unique_ptr<JsonSceneSource> source;
  std::unique_ptr<World> world;
  SceneObject* car = nullptr;
  CarController* controller = nullptr;
  RigidBody* body = nullptr;

  Track() {
    register_all_types(registry);
    (void)assets.scan(kAssets);
    source = std::make_unique<JsonSceneSource>(registry, assets, kAssets);
    source->use_files({{"prefabs/FamilyCar.json", read_asset("prefabs/FamilyCar.json")},
                       {"prefabs/CarBody.json", read_asset("prefabs/CarBody.json")},
                       {"scenes/Track.json", R"({"objects": [
                           {"name": "Floor", "position": [0, -0.5, 0],
                            "components": [{"type": "Collider", "size": [2000, 1, 2000]}]},
                           {"prefab": "FamilyCar", "id": "car", "position": [0, 0.05, 0]}]})"}});
    world = std::make_unique<World>(registry, WorldOptions{1});
    world->add_system<PhysicsWorld>();
    world->set_scene_source(source.get());
    Status st = world->load_scene_now("Track");
    if (!st) std::fprintf(stderr, "car bench: %s\n", st.message().c_str());
    car = world->get(world->roots().at(1));
    controller = car->get<CarController>();
    body = car->get<RigidBody>();
    body->kinematic = false;
    controller->set_enabled(true);
    run(2, {});  // settle on the springs
  }
  float kmh() const { return controller->forward_speed() * kKmh; }
  float flat_speed() const { return std::hypot(body->velocity.x, body->velocity.z); }
  void frame(CarInput in) {
    controller->set_button_input(in);
    world->frame(kFrame);
  }
  void run(float seconds, CarInput in) {
    for (int i = 0; i < int(seconds / kFrame); ++i) frame(in);
  }
  // Full throttle until `kmh`; seconds taken (or -1 after a minute).
  float time_to(float target_kmh) {
    for (int i = 1; i < 3600; ++i) {
      frame({1, 0});
      if (kmh() >= target_kmh) return float(i) * kFrame;
    }
    return -1;
  }
  // Holds `kmh` with the throttle (a plain on-off cruise), steering `steer`.
  void cruise(float target_kmh, float steer) { frame({kmh() < target_kmh ? 1.0f : 0.0f, steer}); }
};

// Drives at `kmh` and then at full lock for as long as a whole circle takes; the circle's size is the
// widest the path spans (its centre line, plus the car's width for kerb to kerb).
float turning_circle(float kmh, float* max_roll) {
  Track t;
  t.time_to(kmh);
  float min_x = 1e9f, max_x = -1e9f, min_z = 1e9f, max_z = -1e9f;
  for (int i = 0; i < int(40 / kFrame); ++i) {
    t.cruise(kmh, 1);
    if (i < int(3 / kFrame)) continue;  // the steering winds on, the circle settles
    Vec3 p = t.car->position();
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_z = std::min(min_z, p.z), max_z = std::max(max_z, p.z);
    if (max_roll) {
      const Vec3 up = t.car->rotation().rotate(Vec3::up());
      *max_roll = std::max(*max_roll, std::acos(std::clamp(up.y, -1.0f, 1.0f)) * 57.2958f);
    }
  }
  return std::max(max_x - min_x, max_z - min_z) + 1.8f;
}

// From `kmh`, either full brakes, or nobody at the wheel with the body's drag at `drag`.
float stopping_distance(float kmh, bool brakes, float drag) {
  Track t;
  t.time_to(kmh);
  const Vec3 from = t.car->position();
  if (!brakes) {
    t.body->drag = drag;
    t.controller->accepts_input = false;
  }
  for (int i = 0; i < int(30 / kFrame) && t.flat_speed() > 0.05f; ++i) t.frame({brakes ? -1.0f : 0.0f, 0});
  const Vec3 d = t.car->position() - from;
  return std::hypot(d.x, d.z);
}

}  // namespace

CarFigures run_car_bench() {
  CarFigures f;
  {
    Track t;
    f.top_kmh = t.controller->max_speed;
    f.to_50_s = t.time_to(50);
  }
  {
    Track t;
    f.to_top_s = t.time_to(0.95f * f.top_kmh);
  }
  f.circle_slow_m = turning_circle(15, nullptr);
  f.circle_50_m = turning_circle(std::min(50.0f, 0.9f * f.top_kmh), &f.max_roll_deg);
  f.brake_50_m = stopping_distance(50, true, 0);
  f.coast_drag5_50_m = stopping_distance(50, false, 5);
  f.coast_drag5_top_m = stopping_distance(0.95f * f.top_kmh, false, 5);
  return f;
}

void print_car_figures(const CarFigures& f) {
  std::printf("family car: top speed %.0f km/h\n", f.top_kmh);
  std::printf("  0-50 km/h %.1f s, 0-%.0f km/h (95%% of top) %.1f s (casual target: top in 4 to 7 s)\n", f.to_50_s,
              0.95f * f.top_kmh, f.to_top_s);
  std::printf("  turning circle %.1f m at 15 km/h, %.1f m at 50 km/h, leaning at most %.1f degrees (target: 9 to 12 m slow)\n",
              f.circle_slow_m, f.circle_50_m, f.max_roll_deg);
  std::printf("  full brakes from 50 km/h: %.1f m (target: 10 to 16 m)\n", f.brake_50_m);
  std::printf("  getting out, drag 5, rolling free: %.1f m from 50 km/h, %.1f m from the top speed\n", f.coast_drag5_50_m,
              f.coast_drag5_top_m);
}

}  // namespace fd::bench
