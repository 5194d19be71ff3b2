#pragma once
// Navigation for a world: the baked mesh, its path queries, and the crowd that walks the NavAgents.
//
// Baking: when a scene has loaded (as part of the load, so no frame carries it), at the start of the
// first frame after NavSurfaces were enabled or disabled, or at once through bake(). The mesh comes from
// the meshes shipped with the game when the build baked the same geometry with the same settings, else
// from the cache when it was baked here before; otherwise Recast bakes it and the cache keeps it. An
// edited scene's geometry has another key, so it never takes a shipped mesh of its old self.
// A scene change drops the old mesh. Agents carry on across a new bake: they are put back where they
// stand and sent on to their destinations.
//
// Add the NavSystem to the world before the objects that use it are enabled: agents and surfaces
// register with it when they are enabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/status.h"
#include "engine/nav/nav_bake_settings.h"
#include "engine/nav/nav_cache.h"
#include "engine/nav/internal/nav_geometry.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/world.h"

namespace fd {

class NavAgent;
class NavCrowd;
class NavObstacle;

struct NavSystemOptions {
  NavBakeSettings bake;
  // Where baked meshes are kept; empty keeps none. Tests and tools pass a folder of their own.
  std::string cache_dir = NavCache::default_dir();
  // Meshes baked when the game was built (files as the cache writes them), read only and looked up
  // first; empty: none.
  std::string shipped_dir;
};

// What the last bake did, for diagnostics, tests and benchmarks.
struct NavBakeReport {
  enum class Source : uint8_t { None, Baked, Cache, Shipped };
  Source source = Source::None;  // None: no surfaces, or the bake failed
  uint64_t key = 0;              // the geometry's hash, which names the cache file
  size_t triangles = 0;          // of the input
  size_t polygons = 0;           // of the mesh
  double milliseconds = 0;       // wall time of the bake or of the cache load
  bool cache_written = false;
  std::string cache_note;        // why a cache file was not used or not written; empty when all went well
};

class NavSystem : public System {
 public:
  static constexpr SystemSlot kFrameSlot = SystemSlot::Nav;
  explicit NavSystem(NavSystemOptions options = {});
  ~NavSystem() override;

  const NavBakeSettings& settings() const { return settings_; }
  const NavCache& cache() const { return cache_; }
  const NavCache& shipped() const { return shipped_; }
  // The baked mesh, for path queries; null before the first bake and when nothing is walkable.
  const NavMesh* mesh() const { return mesh_.get(); }
  // Whether a walk over the mesh leads from `from` to within `tolerance` metres of `to`, measured
  // across the ground: false before there is a mesh, when either point is far from any walkable
  // surface, and when the way ends short of `to` (a point on an island, inside an obstacle).
  bool reachable(Vec3 from, Vec3 to, float tolerance = 0.5f) const;

  // The enabled NavSurfaces of the world's active objects, in world space. A surface whose fields
  // make no box is left out with a message naming its object.
  NavGeometry gather(const World& world) const;
  // Bakes now (or loads from the cache) from gather(world), or from the given geometry. No surfaces
  // is no mesh and no error. A failed bake leaves no mesh and says why.
  Status bake(World& world);
  Status bake(World& world, const NavGeometry& geometry);
  // Bakes at the start of the next frame.
  void request_bake() { bake_requested_ = true; }

  const NavBakeReport& last_bake() const { return report_; }
  size_t bake_count() const { return bake_count_; }          // times Recast ran
  size_t cache_load_count() const { return cache_loads_; }   // meshes taken from the cache or the shipped ones

  void begin_frame(World& world) override;
  void update(World& world) override;
  void scene_unloaded(World& world) override;
  // A new scene's mesh is baked (or read from the cache) as part of loading it, not in its first frame.
  void scene_loaded(World& world) override { begin_frame(world); }

 private:
  friend class NavAgent;
  friend class NavObstacle;
  struct Entry {
    ComponentId agent;  // a NavAgent, or in obstacles_ a NavObstacle
    int crowd = -1;  // its index in the crowd, while there is one
  };
  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  void add(NavObstacle& obstacle);
  void remove(NavObstacle& obstacle);
  void place_obstacles(World& world, float seconds);
  void send(NavAgent& agent);  // acts on agent.sent_destination_
  void halt(NavAgent& agent);
  void drop_mesh();
  // Fills mesh_ from `from` when it holds the key's mesh in good order; notes in the report why not.
  bool load_from(const NavCache& from, uint64_t key);
  void make_crowd(World& world);
  bool place(NavAgent& agent, Entry& entry);
  void sync_inputs(World& world);
  void apply_results(World& world, float seconds);

  NavBakeSettings settings_;
  NavCache cache_;
  NavCache shipped_;
  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<Entry> entries_;
  std::vector<Entry> obstacles_;
  std::vector<Vec3> scratch_path_;
  NavBakeReport report_;
  size_t bake_count_ = 0, cache_loads_ = 0;
  bool bake_requested_ = false;
};

}  // namespace fd
