#pragma once
// Private to engine/nav, included by its .cpp files only: the Detour objects behind a NavMesh, and
// the one place where our vectors meet Detour's float triples.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace fd {

struct NavMesh::Impl {
  // The single tile. Detour reads and links it in place and never frees it (we own it), so it must
  // not move while the mesh lives.
  std::vector<uint8_t> data;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;  // every polygon is plain walkable ground
  // Buffers of find_path, kept to spare an allocation per query.
  std::vector<dtPolyRef> path;
  std::vector<float> straight;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

struct DetourPoint {
  float v[3];
  explicit DetourPoint(Vec3 p) : v{p.x, p.y, p.z} {}
  DetourPoint() : v{0, 0, 0} {}
  Vec3 vec() const { return {v[0], v[1], v[2]}; }
};

inline Vec3 to_vec3(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace fd
