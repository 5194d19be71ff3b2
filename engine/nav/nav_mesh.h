#pragma once
// A baked navigation mesh and the path queries on it. Made from the bytes a bake produces (or a
// cache file holds), which it checks before trusting them.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/status.h"
#include "engine/core/vec3.h"
#include "engine/nav/nav_status.h"

namespace fd {

class NavMesh {
 public:
  // Half extents of the box searched around a point for the nearest walkable surface: 2 m sideways,
  // 4 m up or down (a point on the floor under the mesh's surface, or a little off its edge).
  static constexpr Vec3 kSearchExtents{2, 4, 2};

  // A mesh from baked data. Data that is not a whole, consistent mesh of this build's format (a
  // damaged cache file, a file of another library version) is refused with the reason.
  static Status from_data(std::vector<uint8_t> data, std::unique_ptr<NavMesh>& out);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  size_t polygon_count() const;

  // The nearest point on the walkable surface within `search` half extents of p.
  std::optional<Vec3> nearest_point(Vec3 p, Vec3 search = kSearchExtents) const;

  // The shortest path over the surface from the walkable point nearest `from` to the one nearest
  // `to` (A* over the polygons, then pulled taut): the points where it turns, both ends included.
  // Ok and Partial fill `points`; every other status leaves it empty. One query object serves
  // every call, so queries run on one thread.
  NavStatus find_path(Vec3 from, Vec3 to, std::vector<Vec3>& points) const;

  struct Impl;  // engine/nav/detour_mesh.h, private to engine/nav
  Impl& impl() const { return *impl_; }

 private:
  explicit NavMesh(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace fd
