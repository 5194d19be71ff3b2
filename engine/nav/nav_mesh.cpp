/*
 * Checks baked bytes, turns them into a Detour mesh and answers nearest-point and path queries on
 * it. from_data runs the size check, then the index check, and only then lets Detour have the
 * bytes. That order matters: the index check reads arrays at offsets that only the size check has
 * shown to lie inside the data. Both kinds of query first snap their points to the surface, and
 * path queries then write to scratch buffers in Impl, so even these const calls change shared
 * state.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/nav/internal/detour_mesh.h"

namespace fd {
namespace {

// Search and path sizes: a town's mesh has a few thousand polygons, and a path across it crosses a
// few hundred.
constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolys = 2048;

// Detour lays a tile out as a header and arrays whose sizes the header gives; it trusts them
// without looking. We look, so that no count in a file can send a read past the data.
Status check_layout(const std::vector<uint8_t>& data) {
  if (data.size() < sizeof(dtMeshHeader)) return Status::error("shorter than a mesh header");
  dtMeshHeader h;
  std::memcpy(&h, data.data(), sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC) return Status::error("not navigation mesh data (wrong magic number)");
  if (h.version != DT_NAVMESH_VERSION)
    return Status::error("mesh format version " + std::to_string(h.version) + ", this build reads " +
                         std::to_string(DT_NAVMESH_VERSION));
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                    h.bvNodeCount, h.offMeshConCount}) {
    // The cap also keeps the int products below from overflowing: 2^24 vertices of 12 bytes make
    // about 201 million, well under the int limit of about 2147 million.
    if (count < 0 || count > (1 << 24)) return Status::error("a count in the mesh header is out of range");
  }
  if (h.polyCount == 0) return Status::error("the mesh has no polygons");
  if (h.detailMeshCount != h.polyCount) return Status::error("detail meshes do not match the polygons");
  // Summed in the order Detour lays the arrays out, each rounded up to 4 bytes. The match must be
  // exact, so data with extra bytes at the end is refused just like data cut short.
  size_t size = size_t(dtAlign4(int(sizeof(dtMeshHeader)))) + dtAlign4(int(sizeof(float)) * 3 * h.vertCount) +
                dtAlign4(int(sizeof(dtPoly)) * h.polyCount) + dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount) +
                dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount) + dtAlign4(4 * h.detailTriCount) +
                dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount) +
                dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
  if (size != data.size())
    return Status::error("the header describes " + std::to_string(size) + " bytes, the data has " +
                         std::to_string(data.size()));
  return Status::ok();
}

// Every index inside the tile points inside the tile.
Status check_indices(const std::vector<uint8_t>& data) {
  dtMeshHeader h;
  std::memcpy(&h, data.data(), sizeof h);
  const uint8_t* p = data.data() + dtAlign4(int(sizeof(dtMeshHeader))) + dtAlign4(int(sizeof(float)) * 3 * h.vertCount);
  std::vector<dtPoly> polys(size_t(h.polyCount));
  std::memcpy(polys.data(), p, sizeof(dtPoly) * polys.size());
  p += dtAlign4(int(sizeof(dtPoly)) * h.polyCount) + dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount);
  std::vector<dtPolyDetail> details(size_t(h.detailMeshCount));
  std::memcpy(details.data(), p, sizeof(dtPolyDetail) * details.size());
  p += dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount) + dtAlign4(int(sizeof(float)) * 3 * h.detailVertCount);
  const uint8_t* tris = p;
  p += dtAlign4(4 * h.detailTriCount);
  for (size_t i = 0; i < polys.size(); ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
      return Status::error("polygon " + std::to_string(i) + " is malformed");
    for (int k = 0; k < poly.vertCount; ++k) {
      if (poly.verts[k] >= h.vertCount) return Status::error("polygon " + std::to_string(i) + " names a missing vertex");
      unsigned short n = poly.neis[k];
      // Neighbours are stored plus one, with 0 for an edge that has none: with 10 polygons, 10
      // names the last one and 11 is refused. Values with DT_EXT_LINK set mark links to other
      // tiles and are no polygon number.
      if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount)
        return Status::error("polygon " + std::to_string(i) + " names a missing neighbour");
    }
    const dtPolyDetail& d = details[i];
    if (size_t(d.vertBase) + d.vertCount > size_t(h.detailVertCount) ||
        size_t(d.triBase) + d.triCount > size_t(h.detailTriCount))
      return Status::error("the detail of polygon " + std::to_string(i) + " lies outside the data");
    for (unsigned t = 0; t < d.triCount; ++t) {
      const uint8_t* tri = tris + 4 * (size_t(d.triBase) + t);
      for (int k = 0; k < 3; ++k) {
        // Corners count the polygon's own vertices first, then its detail vertices: with 4 and 2
        // of them, 0 to 3 are the polygon's, 4 and 5 the detail's, and 6 is refused.
        if (tri[k] >= poly.vertCount + d.vertCount)
          return Status::error("the detail of polygon " + std::to_string(i) + " names a missing vertex");
      }
    }
  }
  std::vector<dtBVNode> nodes(size_t(h.bvNodeCount));
  std::memcpy(nodes.data(), p, sizeof(dtBVNode) * nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    int n = nodes[i].i;
    // A leaf holds a polygon index; an inner node holds, negated, how many nodes to skip when its
    // box is missed. Skipping to just past the end is valid, as that ends the walk: of 7 nodes,
    // node 3 may hold -4 but not -5. Widening before negating keeps the lowest int from
    // overflowing.
    bool ok = n >= 0 ? n < h.polyCount : i + size_t(-int64_t(n)) <= nodes.size();
    if (!ok) return Status::error("bounding volume node " + std::to_string(i) + " points outside the data");
  }
  return Status::ok();
}

// The walkable point nearest p inside the box of half extents `search` around it. Detour answers
// with the nearest point of any polygon whose bounds touch the box, which may lie outside it.
dtPolyRef snap(const NavMesh::Impl& m, Vec3 p, Vec3 search, DetourPoint& out) {
  DetourPoint centre(p), extents(search);
  dtPolyRef ref = 0;
  // Finding nothing still counts as success in Detour and leaves ref at 0, so both are tested.
  if (dtStatusFailed(m.query->findNearestPoly(centre.v, extents.v, &m.filter, &ref, out.v)) || !ref) return 0;
  Vec3 d = out.vec() - p;
  if (std::abs(d.x) > search.x || std::abs(d.y) > search.y || std::abs(d.z) > search.z) return 0;
  return ref;
}

}  // namespace

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::~NavMesh() = default;

Status NavMesh::from_data(std::vector<uint8_t> data, std::unique_ptr<NavMesh>& out) {
  // Cleared first, so that a caller who gets an error never keeps an older mesh.
  out.reset();
  if (Status st = check_layout(data); !st) return st;
  if (Status st = check_indices(data); !st) return st;
  auto impl = std::make_unique<Impl>();
  // Moved to its final home before init, because the tile keeps pointers into these bytes for as
  // long as the mesh lives.
  impl->data = std::move(data);
  impl->mesh = dtAllocNavMesh();
  impl->query = dtAllocNavMeshQuery();
  if (!impl->mesh || !impl->query) return Status::error("out of memory for the navigation mesh");
  // Flags 0: the tile stays ours (Detour would free it with its own allocator otherwise).
  dtStatus st = impl->mesh->init(impl->data.data(), int(impl->data.size()), 0);
  if (dtStatusFailed(st)) return Status::error("Detour refused the mesh data");
  if (dtStatusFailed(impl->query->init(impl->mesh, kMaxSearchNodes)))
    return Status::error("out of memory for navigation queries");
  impl->path.resize(kMaxPathPolys);
  impl->straight.resize(size_t(kMaxPathPolys) * 3);
  out.reset(new NavMesh(std::move(impl)));
  return Status::ok();
}

size_t NavMesh::polygon_count() const {
  // The const overload of getTile is the public one, hence as_const. The mesh is made from a
  // single tile, which sits at index 0.
  const dtMeshTile* tile = std::as_const(*impl_->mesh).getTile(0);
  return tile && tile->header ? size_t(tile->header->polyCount) : 0;
}

std::optional<Vec3> NavMesh::nearest_point(Vec3 p, Vec3 search) const {
  DetourPoint nearest;
  if (!snap(*impl_, p, search, nearest)) return std::nullopt;
  return nearest.vec();
}

NavStatus NavMesh::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& points) const {
  points.clear();
  Impl& m = *impl_;
  DetourPoint end_in(to), start, end;
  dtPolyRef start_ref = snap(m, from, kSearchExtents, start);
  if (!start_ref) return NavStatus::StartOffMesh;
  dtPolyRef end_ref = snap(m, to, kSearchExtents, end);
  if (!end_ref) return NavStatus::EndOffMesh;
  int count = 0;
  dtStatus st = m.query->findPath(start_ref, end_ref, start.v, end.v, &m.filter, m.path.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(st) || count == 0) return NavStatus::NoPath;
  // A corridor cut off at kMaxPathPolys also ends in another polygon than the target's, so it too
  // counts as partial.
  bool partial = m.path[size_t(count) - 1] != end_ref;
  // A partial corridor ends in the reachable polygon nearest the target: end on its nearest point.
  if (partial && dtStatusFailed(m.query->closestPointOnPoly(m.path[size_t(count) - 1], end_in.v, end.v, nullptr)))
    return NavStatus::NoPath;
  int corners = 0;
  st = m.query->findStraightPath(start.v, end.v, m.path.data(), count, m.straight.data(), nullptr, nullptr, &corners,
                                 kMaxPathPolys);
  if (dtStatusFailed(st) || corners == 0) return NavStatus::NoPath;
  // Nothing is added before this point, so every failure above leaves the list empty.
  points.reserve(size_t(corners));
  for (int i = 0; i < corners; ++i) points.push_back(to_vec3(&m.straight[size_t(i) * 3]));
  return partial ? NavStatus::Partial : NavStatus::Ok;
}

}  // namespace fd
