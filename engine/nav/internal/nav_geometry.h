#pragma once
// What the navigation mesh is baked from: triangles in world space, each walkable or an obstacle,
// and the solid volumes of obstacles. It knows nothing of colliders or components, so anything that
// has a shape (static colliders, level blocks, code) can feed it.
//
// A walkable triangle is walked on where it faces up (within the bake's slope) and has room above
// it. An obstacle triangle is never walked on but still blocks: what lies under it lacks headroom.
// An obstacle volume (a convex footprint and a height range) removes every walkable surface inside
// it, the floor it stands on included, and the mesh then keeps the agent radius away from it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/nav/nav_bake_settings.h"

namespace fd {

enum class NavArea : uint8_t { Walkable, Obstacle };

class NavGeometry {
 public:
  struct Volume {
    std::vector<Vec3> footprint;  // a convex polygon in x and z, in order around it; y unused
    float min_y = 0, max_y = 0;
  };

  // A box of any orientation by its corners: corner i is at the centre plus or minus the box's
  // own x, y and z half axes, minus where bit 0, 1 or 2 of i is clear. An obstacle box also
  // brings its volume.
  void add_box(const std::array<Vec3, 8>& corners, NavArea area);
  // An axis-aligned box by its centre and edge lengths.
  void add_box(Vec3 centre, Vec3 size, NavArea area);
  // One triangle, its corners ordered so that (b - a) x (c - a) points out of the surface: the bake
  // tells a floor from a ceiling by that order alone.
  void add_triangle(Vec3 a, Vec3 b, Vec3 c, NavArea area);
  void add_volume(Volume volume);

  bool empty() const { return areas_.empty(); }
  size_t triangle_count() const { return areas_.size(); }
  // x, y, z of each vertex; three vertex indices per triangle; one area per triangle.
  std::span<const float> vertices() const { return vertices_; }
  std::span<const int> triangles() const { return triangles_; }
  std::span<const NavArea> areas() const { return areas_; }
  std::span<const Volume> volumes() const { return volumes_; }

  // Names what a bake of this geometry with these settings makes: equal for equal input (same
  // triangles in the same order), different for any change that could change the mesh.
  uint64_t hash(const NavBakeSettings& settings) const;

 private:
  int add_vertex(Vec3 v);
  std::vector<float> vertices_;
  std::vector<int> triangles_;
  std::vector<NavArea> areas_;
  std::vector<Volume> volumes_;
};

}  // namespace fd
