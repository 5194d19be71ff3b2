// The Recast pipeline, as one straight line: voxels, walkable spans, regions, contours, polygons,
// surface detail, and Detour's tile.
#include "engine/nav/nav_bake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/world_bounds.h"

namespace fd {
namespace {

// A heightfield of more columns than this would take hundreds of megabytes: the geometry is too
// wide for one tile at this cell size.
constexpr long kMaxColumns = 4096L * 4096L;
// Recast keeps a column's index in an int and builds contours on a 16-bit grid.
constexpr double kMaxSide = 32768;

// Keeps Recast's last error so that a failed step can say why.
class BakeContext : public rcContext {
 public:
  // The one flag turns on both logging, without which Recast would not call doLog, and timers,
  // which nothing here reads.
  BakeContext() : rcContext(true) { enableTimer(false); }
  std::string last_error;

 protected:
  // Progress and warnings are dropped, and a later error replaces an earlier one. A negative
  // length counts as empty instead of turning into a huge size_t.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) last_error.assign(msg, size_t(len > 0 ? len : 0));
  }
};

// The overloads choose the matching Recast free function by pointer type, so one deleter serves
// every RecastPtr, on early error returns too.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The tests are written as !(x > 0) instead of x <= 0 so that NaN, which fails every comparison,
// is refused as well.
Status check_settings(const NavBakeSettings& s) {
  auto bad = [](const char* what) { return Status::error(std::string("navigation bake: ") + what); };
  if (!(s.cell_size > 0) || !(s.cell_height > 0)) return bad("cell size and cell height must be above zero");
  if (!(s.agent_height > 0)) return bad("the agent height must be above zero");
  if (!(s.agent_radius >= 0) || !(s.agent_max_climb >= 0)) return bad("agent radius and climb must not be negative");
  if (!(s.agent_max_slope >= 0 && s.agent_max_slope < 90)) return bad("the slope must be from 0 up to 90 degrees");
  // A Detour polygon has room for DT_VERTS_PER_POLYGON vertices, so larger ones could not go into
  // the tile.
  if (s.verts_per_poly < 3 || s.verts_per_poly > DT_VERTS_PER_POLYGON) return bad("polygons have 3 to 6 vertices");
  if (!(s.region_min_size >= 0) || !(s.region_merge_size >= 0) || !(s.edge_max_length >= 0) ||
      !(s.edge_max_error >= 0) || !(s.detail_sample_distance >= 0) || !(s.detail_sample_max_error >= 0))
    return bad("region sizes, edge and detail settings must not be negative");
  // The agent's lengths and the edge length become whole cells, and region sizes squared cell
  // counts, all in ints: a cell tiny against them (or a huge length) would overflow.
  constexpr double kMaxCells = 1e8, kMaxRegionSide = 1e4;
  // Divided in double before anything is cast: a 2 m agent is 10 cells of 0.2 m, but 2e9 cells of
  // 1e-9 m, which is refused.
  if (double(s.agent_height) / s.cell_height > kMaxCells || double(s.agent_max_climb) / s.cell_height > kMaxCells ||
      double(s.agent_radius) / s.cell_size > kMaxCells || double(s.edge_max_length) / s.cell_size > kMaxCells)
    return bad("the agent's size and the edge length come to more than 100000000 cells; use larger cells");
  // make_config squares these: 10000 squared is 1e8, which still fits an int.
  if (s.region_min_size > kMaxRegionSide || s.region_merge_size > kMaxRegionSide)
    return bad("region sizes must be at most 10000 cells along a side");
  return Status::ok();
}

// Turns the settings into Recast's units, mostly whole cells. It divides by the cell sizes and
// casts to int without checks, so the settings must have passed check_settings. Grid width and
// height stay zero until set_grid_size fills them in.
rcConfig make_config(const NavGeometry& g, const NavBakeSettings& s) {
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.agent_max_slope;
  // Rounding goes against the agent, height and radius up and climb down, so the mesh does not
  // promise more than was asked. With the defaults, 2.0 / 0.2 gives 10 cells, 0.9 / 0.2 = 4.5
  // gives 4, and 0.6 / 0.3 gives 2.
  cfg.walkableHeight = int(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agent_max_climb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = int(s.edge_max_length / cfg.cs);
  cfg.maxSimplificationError = s.edge_max_error;
  // The settings hold a side and Recast wants an area: the defaults 8 and 20 become 64 and 400
  // cells.
  cfg.minRegionArea = int(s.region_min_size * s.region_min_size);
  cfg.mergeRegionArea = int(s.region_merge_size * s.region_merge_size);
  cfg.maxVertsPerPoly = s.verts_per_poly;
  // Recast takes this distance in world units: the default 6 cells of 0.3 m make 1.8 m. Zero turns
  // the sampling off.
  cfg.detailSampleDist = s.detail_sample_distance < 0.9f ? 0 : cfg.cs * s.detail_sample_distance;
  cfg.detailSampleMaxError = cfg.ch * s.detail_sample_max_error;
  // Only triangle vertices count, so an obstacle volume that reaches past them does not widen the
  // grid.
  rcCalcBounds(g.vertices().data(), int(g.vertices().size() / 3), cfg.bmin, cfg.bmax);
  return cfg;
}

// Recast's own grid size is a float cast to int, undefined past 2^31 cells: far-off surfaces or
// tiny cells would hand it a negative size. The size is worked out in double and checked first.
Status set_grid_size(const NavGeometry& g, rcConfig& cfg) {
  auto outside = [](float v) {
    char text[160];
    std::snprintf(text, sizeof text, "navigation bake: a surface reaches %g m, outside the world (each coordinate "
                  "within %g m of the origin)", double(v), double(kWorldHalfExtent));
    return Status::error(text);
  };
  for (float v : g.vertices()) {
    // Written so that NaN fails the comparison and is reported as outside.
    if (!(std::fabs(v) <= kWorldHalfExtent)) return outside(v);
  }
  for (const NavGeometry::Volume& volume : g.volumes()) {
    for (Vec3 p : volume.footprint) {
      if (!inside_world({p.x, 0, p.z})) return outside(std::fabs(p.x) > std::fabs(p.z) ? p.x : p.z);
    }
    if (!inside_world({0, volume.min_y, volume.max_y})) return outside(volume.min_y);
  }
  // Rounds to the nearest whole cell: with 0.3 m cells, 10 m is 33.3 and gives 33, while 10.2 m
  // gives 34.
  const double columns = std::floor(double(cfg.bmax[0] - cfg.bmin[0]) / cfg.cs + 0.5);
  const double rows = std::floor(double(cfg.bmax[2] - cfg.bmin[2]) / cfg.cs + 0.5);
  // Both limits are needed: 4096 x 4096 cells just pass the first, while a strip of 40000 x 10 is
  // far below it but too long for one side.
  if (columns * rows > double(kMaxColumns) || columns > kMaxSide || rows > kMaxSide) {
    char text[160];
    std::snprintf(text, sizeof text, "navigation bake: the surfaces span %.0f x %.0f cells, more than one tile holds; "
                  "use larger cells", columns, rows);
    return Status::error(text);
  }
  // Neither number exceeds 32768 here, so the casts cannot overflow.
  cfg.width = int(columns);
  cfg.height = int(rows);
  return Status::ok();
}

// Voxels of every triangle, then the spans an agent can stand on with room above.
Status build_compact(BakeContext& ctx, const NavGeometry& g, const NavBakeSettings& s, const rcConfig& cfg,
                     rcCompactHeightfield& chf) {
  // Freed on return, since the later steps work from the compact heightfield alone.
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Status::error("navigation bake: out of memory for the voxels");
  const float* verts = g.vertices().data();
  const int nv = int(g.vertices().size() / 3);
  const int nt = int(g.triangle_count());
  // Must start as unwalkable: the call below only sets the triangles that face up within the slope
  // and leaves the others as they are.
  std::vector<unsigned char> areas(size_t(nt), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.triangles().data(), nt, areas.data());
  // Has to come after the slope marking, which knows nothing of NavArea and would leave the flat
  // top of an obstacle box walkable. These triangles are still rasterised, so they take headroom
  // from what lies beneath.
  for (int i = 0; i < nt; ++i) {
    if (g.areas()[size_t(i)] == NavArea::Obstacle) areas[size_t(i)] = RC_NULL_AREA;
  }
  // The climb serves as merge threshold: when overlapping spans have tops no further apart than
  // this, the merged span stays walkable if either was.
  if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles().data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return Status::error("navigation bake: could not voxelise the surfaces: " + ctx.last_error);
  if (s.filter_spans) {
    // This filter comes first because it makes some spans walkable again; the next two can then
    // still drop those that are ledges or lack headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  }
  // Neighbouring spans are linked only where their common gap is at least walkableHeight and the
  // step at most walkableClimb, even with the filters off. With the default 4 cells of climb, a
  // 0.8 m step joins two floors and a 1 m step does not.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, chf))
    return Status::error("navigation bake: could not find the walkable spans: " + ctx.last_error);
  // Obstacle volumes go before the erosion, so that the mesh keeps the agent radius from them too.
  // The range reaches one cell past the volume: the floor it stands on and its own top go as well.
  for (const NavGeometry::Volume& v : g.volumes()) {
    std::vector<float> poly;
    for (Vec3 p : v.footprint) poly.insert(poly.end(), {p.x, 0.0f, p.z});
    // With 0.2 m cells, a volume from 0 to 1 m clears the spans between -0.2 and 1.2 m.
    rcMarkConvexPolyArea(&ctx, poly.data(), int(v.footprint.size()), v.min_y - cfg.ch, v.max_y + cfg.ch, RC_NULL_AREA,
                         chf);
  }
  // Every border recedes, outer edges included, so the default radius takes about 0.6 m from each
  // side of a strip.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf))
    return Status::error("navigation bake: could not keep clear of walls: " + ctx.last_error);
  return Status::ok();
}

// Watershed regions, their outlines, convex polygons and the sampled surface under them.
Status build_polygons(BakeContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, rcPolyMesh& pmesh,
                      rcPolyMeshDetail& dmesh) {
  // Regions grow from the distance field, so it is built first. The 0 is the border size: a lone
  // tile has no neighbours to overlap.
  if (!rcBuildDistanceField(&ctx, chf) || !rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Status::error("navigation bake: could not split the surface into regions: " + ctx.last_error);
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Status::error("navigation bake: could not outline the regions: " + ctx.last_error);
  // Recast counts an empty contour set as success, for instance when erosion took everything, so
  // it is caught here.
  if (contours->nconts == 0)
    return Status::error("navigation bake: nothing walkable remains (surfaces too small, too steep or covered)");
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, pmesh))
    return Status::error("navigation bake: could not make polygons: " + ctx.last_error);
  // Reads the heights from chf, which therefore has to outlive the polygon step.
  if (!rcBuildPolyMeshDetail(&ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh))
    return Status::error("navigation bake: could not sample the surface height: " + ctx.last_error);
  if (pmesh.npolys == 0)
    return Status::error("navigation bake: nothing walkable remains (surfaces too small, too steep or covered)");
  // Detour refuses 65535 vertices or more, as its indices are 16-bit; testing here gives a message
  // that says what to change.
  if (pmesh.nverts >= 0xffff)
    return Status::error("navigation bake: the mesh has too many vertices for one tile; use larger cells");
  return Status::ok();
}

// Packs polygons and height detail into one block of bytes that Detour can use in place. The
// agent's sizes come from the settings in metres, not from the rounded cell counts in cfg.
Status make_tile(const NavBakeSettings& s, const rcConfig& cfg, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                 std::vector<uint8_t>& data) {
  // Recast leaves the flags at zero, and Detour's default filter passes only polygons with some
  // flag set, so without this no path could be found.
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? 1 : 0;
  dtNavMeshCreateParams params;
  // Zeroes also stand for what is not set below: tile position 0, 0 and no off-mesh connections.
  std::memset(&params, 0, sizeof params);
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.agent_max_climb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets queries skip polygons far from their search box instead of testing each one.
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &bytes, &size)) return Status::error("navigation bake: Detour refused the polygons");
  // Detour's block has to go back through dtFree, so the bytes are copied into the caller's vector
  // first.
  data.assign(bytes, bytes + size);
  dtFree(bytes);
  return Status::ok();
}

}  // namespace

// Runs the stages in order and returns the first failure. Only the end of make_tile fills `data`,
// so it is empty after any error.
Status bake_nav_mesh(const NavGeometry& geometry, const NavBakeSettings& settings, std::vector<uint8_t>& data) {
  data.clear();
  if (Status st = check_settings(settings); !st) return st;
  // Also protects make_config, whose bounds start from the first vertex. Geometry with volumes but
  // no triangles counts as empty.
  if (geometry.empty()) return Status::error("navigation bake: there are no surfaces to bake");
  rcConfig cfg = make_config(geometry, settings);
  if (Status st = set_grid_size(geometry, cfg); !st) return st;
  BakeContext ctx;
  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!chf || !pmesh || !dmesh) return Status::error("navigation bake: out of memory");
  if (Status st = build_compact(ctx, geometry, settings, cfg, *chf); !st) return st;
  if (Status st = build_polygons(ctx, cfg, *chf, *pmesh, *dmesh); !st) return st;
  return make_tile(settings, cfg, *pmesh, *dmesh, data);
}

}  // namespace fd
