#pragma once
// Small navigation fixtures: a 20 m floor with a wall across its middle, and a world that bakes it.
//
//   z = +5   target
//            ============  wall: x -3..3, z -1..1, 2 m high (agents must go round its ends)
//   z = -5   start
//
// An island (a floor of its own, out of reach) lies at x 30.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/internal/nav_geometry.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/nav_system.h"
#include "engine/nav/nav.h"
#include "engine/scene/world.h"

namespace fd::test {

constexpr Vec3 kStart{0, 0, -5};
constexpr Vec3 kTarget{0, 0, 5};
constexpr Vec3 kIsland{30, 0, 0};

// The wall's footprint, in x and z.
struct Footprint {
  float min_x, max_x, min_z, max_z;
  bool contains(Vec3 p) const { return p.x > min_x && p.x < max_x && p.z > min_z && p.z < max_z; }
};
constexpr Footprint kWall{-3, 3, -1, 1};

inline NavGeometry wall_geometry(bool with_island = false) {
  NavGeometry g;
  g.add_box({0, -0.5f, 0}, {20, 1, 20}, NavArea::Walkable);
  g.add_box({0, 1, 0}, {6, 2, 2}, NavArea::Obstacle);
  if (with_island) g.add_box({kIsland.x, -0.5f, kIsland.z}, {6, 1, 6}, NavArea::Walkable);
  return g;
}

// A fresh folder per test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "fd_nav_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A world with a NavSystem (cache in `cache_dir`, none when empty) and, on request, the wall scene
// made of NavSurface objects.
struct NavWorld {
  TypeRegistry registry;
  std::unique_ptr<World> world;
  NavSystem* nav = nullptr;

  explicit NavWorld(const std::string& cache_dir = {}, NavBakeSettings bake = {})
      : NavWorld(NavSystemOptions{bake, cache_dir}) {}
  explicit NavWorld(NavSystemOptions options) {
    register_nav_types(registry);
    world = std::make_unique<World>(registry);
    nav = &world->add_system<NavSystem>(std::move(options));
  }

  SceneObject& box(const char* name, Vec3 centre, Vec3 size, const char* area) {
    SceneObject& o = world->create_object(name);
    o.set_position(centre);
    auto& s = o.add<NavSurface>();
    s.size = size;
    s.area = area;
    return o;
  }
  void build_wall_scene(bool with_island = false) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20}, "walkable");
    box("Wall", {0, 1, 0}, {6, 2, 2}, "obstacle");
    if (with_island) box("Island", {kIsland.x, -0.5f, kIsland.z}, {6, 1, 6}, "walkable");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->frame(1.0f / 60.0f);
  }
};

}  // namespace fd::test
