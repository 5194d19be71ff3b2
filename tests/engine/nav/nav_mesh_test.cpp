/*
 * Bakes small geometries straight into navigation meshes, without a world or a cache, and checks
 * the paths and points they give. Data runs one way: bake_nav_mesh turns a NavGeometry and
 * settings into bytes, NavMesh::from_data turns the bytes into a mesh, and find_path or
 * nearest_point queries it. The later tests feed bad input to the first two steps, unusable
 * geometry or settings to the bake and damaged bytes to the loader, and expect an error with a
 * message and no result.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/nav/nav_bake.h"
#include "tests/engine/nav/nav_test_support.h"

namespace fd {
namespace {

using test::kIsland;
using test::kStart;
using test::kTarget;
using test::kWall;

// Returns null when a step fails, as the checks here do not stop the test; callers assert the mesh
// before they use it.
std::unique_ptr<NavMesh> bake_mesh(const NavGeometry& geometry) {
  std::vector<uint8_t> data;
  Status st = bake_nav_mesh(geometry, {}, data);
  EXPECT_TRUE(st) << st.message();
  std::unique_ptr<NavMesh> mesh;
  st = NavMesh::from_data(std::move(data), mesh);
  EXPECT_TRUE(st) << st.message();
  return mesh;
}

// Points every 5 cm along the polyline.
std::vector<Vec3> sample(const std::vector<Vec3>& points) {
  std::vector<Vec3> out;
  for (size_t i = 1; i < points.size(); ++i) {
    // Rounds down, so the spacing can exceed 5 cm: 1.02 m gives 20 steps of 5.1 cm. Segments under
    // 5 cm would give 0 steps, and the minimum of 1 avoids dividing by zero below.
    int steps = std::max(1, int(distance(points[i - 1], points[i]) / 0.05f));
    // Both ends are included, so an inner corner comes out twice, which does no harm to a
    // containment check.
    for (int k = 0; k <= steps; ++k) out.push_back(lerp(points[i - 1], points[i], float(k) / float(steps)));
  }
  return out;
}

TEST(NavMesh, PathGoesRoundTheWallKeepingClearOfIt) {
  auto mesh = bake_mesh(test::wall_geometry());
  ASSERT_TRUE(mesh);
  std::vector<Vec3> path;
  ASSERT_EQ(mesh->find_path(kStart, kTarget, path), NavStatus::Ok);
  ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
  // The ends are points on the mesh, which need not match the requested ones exactly, hence the
  // tolerance.
  EXPECT_LT(distance(path.front(), kStart), 0.5f);
  EXPECT_LT(distance(path.back(), kTarget), 0.5f);
  // The mesh keeps the agent radius (0.6 m) from the wall, give or take a cell.
  test::Footprint grown{kWall.min_x - 0.3f, kWall.max_x + 0.3f, kWall.min_z - 0.3f, kWall.max_z + 0.3f};
  // Samples the segments because two corners clear of the wall can still be joined by a line
  // through it. The grown footprint is x -3.3..3.3 and z -1.3..1.3, half the radius out from the
  // wall, which leaves 0.3 m for rounding to cells.
  for (Vec3 p : sample(path)) ASSERT_FALSE(grown.contains(p)) << "path passes (" << p.x << ", " << p.z << ")";
  for (Vec3 p : path) EXPECT_NEAR(p.y, 0.0f, 0.5f) << "the path runs on the floor's top";
}

// A block big enough that, were it hollow to the bake, the floor inside it and its top would both
// be regions of their own; in either order of adding floor and block.
class NavObstacleBlock : public ::testing::TestWithParam<bool> {};

TEST_P(NavObstacleBlock, RemovesTheFloorUnderItAndItsOwnTop) {
  NavGeometry g;
  bool block_first = GetParam();
  // The block spans -5..5 in x and z and 0..4 in y, so it stands exactly on the floor's top at y =
  // 0.
  if (block_first) g.add_box({0, 2, 0}, {10, 4, 10}, NavArea::Obstacle);
  g.add_box({0, -0.5f, 0}, {40, 1, 40}, NavArea::Walkable);
  if (!block_first) g.add_box({0, 2, 0}, {10, 4, 10}, NavArea::Obstacle);
  auto mesh = bake_mesh(g);
  ASSERT_TRUE(mesh);
  // Small beside the 5 m from the block's centre to its sides, so that a search from the centre
  // does not settle on the open floor.
  Vec3 near{1, 1, 1};
  EXPECT_FALSE(mesh->nearest_point({0, 0, 0}, near)) << "floor inside the block";
  EXPECT_FALSE(mesh->nearest_point({0, 4, 0}, near)) << "top of the block";
  // A control 5 m clear of the block: without it, a mesh with no floor at all would pass the two
  // checks above.
  auto open = mesh->nearest_point({0, 0, -10}, near);
  ASSERT_TRUE(open);
  EXPECT_NEAR(open->y, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Order, NavObstacleBlock, ::testing::Bool(),
                         [](const auto& param_info) { return param_info.param ? "BlockFirst" : "FloorFirst"; });

struct QueryCase {
  const char* name;
  Vec3 from, to;
  NavStatus status;
};

class NavMeshQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(NavMeshQuery, GivesTheStatusItsEndsCallFor) {
  auto mesh = bake_mesh(test::wall_geometry(true));
  ASSERT_TRUE(mesh);
  const QueryCase& c = GetParam();
  // Starts with a stray point, so the last check fails if find_path leaves old content behind when
  // it has no path to give.
  std::vector<Vec3> path{{9, 9, 9}};
  NavStatus st = mesh->find_path(c.from, c.to, path);
  EXPECT_EQ(st, c.status) << nav_status_message(st);
  EXPECT_EQ(path.empty(), !has_points(c.status));
}

// The floor spans -10..10 in x and z. The island begins at x = 27, across a gap of 17 m, so both
// ends lie on the mesh but no route joins them. The last two cases put one end 40 m past the
// floor's edge or 20 m above it, where there is no mesh nearby.
INSTANTIATE_TEST_SUITE_P(
    Ends, NavMeshQuery,
    ::testing::Values(QueryCase{"Reachable", kStart, kTarget, NavStatus::Ok},
                      QueryCase{"OnAnIsland", kStart, kIsland, NavStatus::Partial},
                      QueryCase{"FarBeyondTheFloor", kStart, {0, 0, 50}, NavStatus::EndOffMesh},
                      QueryCase{"StartHighInTheAir", {0, 20, -5}, kTarget, NavStatus::StartOffMesh}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NavMesh, UnreachableTargetEndsAtTheNearestReachablePoint) {
  auto mesh = bake_mesh(test::wall_geometry(true));
  ASSERT_TRUE(mesh);
  std::vector<Vec3> path;
  // Fatal, because path.back() below needs a path with points in it.
  ASSERT_EQ(mesh->find_path(kStart, kIsland, path), NavStatus::Partial);
  // The floor ends at x = 10, less the agent radius; the island starts at x = 27.
  EXPECT_GT(path.back().x, 9.0f);
  // With a radius of 0.6 m the mesh ends near x = 9.4, between the two bounds.
  EXPECT_LT(path.back().x, 10.0f);
  // The island is centred on z = 0, so the nearest floor lies straight across the gap; merely
  // reaching the edge somewhere is not enough.
  EXPECT_NEAR(path.back().z, kIsland.z, 0.5f);
}

struct BakeErrorCase {
  const char* name;
  // Gets an empty geometry and default settings and makes them unusable.
  std::function<void(NavGeometry&, NavBakeSettings&)> make;
  // A fragment to look for in the message, so the words around it may change.
  const char* says;
};

class NavBakeError : public ::testing::TestWithParam<BakeErrorCase> {};

TEST_P(NavBakeError, FailsWithAReason) {
  NavGeometry g;
  NavBakeSettings s;
  GetParam().make(g, s);
  // Filled beforehand, so that the emptiness check shows the bake clears its output on failure and
  // does not just leave it alone.
  std::vector<uint8_t> data{1, 2, 3};
  Status st = bake_nav_mesh(g, s, data);
  ASSERT_FALSE(st);
  EXPECT_NE(st.message().find(GetParam().says), std::string::npos) << st.message();
  EXPECT_TRUE(data.empty());
}

// Cases about settings start from wall_geometry(), which bakes with the defaults, so the changed
// setting is what fails. In FloorNarrowerThanAnAgent the floor is 0.8 m wide, and taking the 0.6 m
// radius off both sides leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Inputs, NavBakeError,
    ::testing::Values(
        BakeErrorCase{"NoSurfaces", [](NavGeometry&, NavBakeSettings&) {}, "no surfaces"},
        BakeErrorCase{"OnlyAnObstacle",
                      [](NavGeometry& g, NavBakeSettings&) { g.add_box({0, 1, 0}, {4, 2, 4}, NavArea::Obstacle); },
                      "nothing walkable"},
        BakeErrorCase{"FloorNarrowerThanAnAgent",
                      [](NavGeometry& g, NavBakeSettings&) { g.add_box({0, 0, 0}, {0.8f, 1, 0.8f}, NavArea::Walkable); },
                      "nothing walkable"},
        BakeErrorCase{"FloorTooSteep",
                      [](NavGeometry& g, NavBakeSettings&) {
                        // The two triangles form a slope that rises 20 m over 10 m, about 63
                        // degrees. Both are wound to face upwards, so steepness is what rules them
                        // out.
                        g.add_triangle({-5, 0, -5}, {-5, 20, 5}, {5, 0, -5}, NavArea::Walkable);
                        g.add_triangle({5, 0, -5}, {-5, 20, 5}, {5, 20, 5}, NavArea::Walkable);
                      },
                      "nothing walkable"},
        BakeErrorCase{"ZeroCellSize",
                      [](NavGeometry& g, NavBakeSettings& s) {
                        g = test::wall_geometry();
                        s.cell_size = 0;
                      },
                      "cell size"},
        BakeErrorCase{"SevenSidedPolygons",
                      [](NavGeometry& g, NavBakeSettings& s) {
                        g = test::wall_geometry();
                        // One more than the 6 vertices a Detour polygon can hold.
                        s.verts_per_poly = 7;
                      },
                      "3 to 6 vertices"},
        BakeErrorCase{"TooWideForOneTile",
                      [](NavGeometry& g, NavBakeSettings&) {
                        g.add_box({0, -0.5f, 0}, {5000, 1, 5000}, NavArea::Walkable);
                      },
                      "more than one tile"},
        // Grid sizes that overflow an int: a surface far off, and cells too fine for the extent.
        BakeErrorCase{"ObstacleFarOutsideTheWorld",
                      [](NavGeometry& g, NavBakeSettings&) {
                        g = test::wall_geometry();
                        // The floor and wall are still valid, so this box alone must trigger the
                        // error.
                        g.add_box({1e15f, 1, 0}, {1, 2, 1}, NavArea::Obstacle);
                      },
                      "outside the world"},
        // 18 km at 5 micrometres a cell is 3.6e9 columns, past an int.
        BakeErrorCase{"CellsTooFineForTheExtent",
                      [](NavGeometry& g, NavBakeSettings& s) {
                        g.add_box({-9000, -0.5f, 0}, {2, 1, 2}, NavArea::Walkable);
                        g.add_box({9000, -0.5f, 0}, {2, 1, 2}, NavArea::Walkable);
                        s.cell_size = 5e-6f;
                        // A zero radius is zero cells at whatever cell size, which leaves the
                        // extent to cause the error.
                        s.agent_radius = 0;
                      },
                      "more than one tile"},
        BakeErrorCase{"CellsTooFineForTheAgent",
                      [](NavGeometry& g, NavBakeSettings& s) {
                        g = test::wall_geometry();
                        // The 0.6 m radius becomes 6e8 cells, over the limit of 1e8. The 20 m
                        // floor would need 2e10 columns as well, so this message appears only if
                        // the agent is checked before the grid.
                        s.cell_size = 1e-9f;
                      },
                      "more than 100000000 cells"},
        BakeErrorCase{"HugeRegions",
                      [](NavGeometry& g, NavBakeSettings& s) {
                        g = test::wall_geometry();
                        s.region_merge_size = 1e9f;
                      },
                      "region sizes must be at most"},
        BakeErrorCase{"NotANumber",
                      [](NavGeometry& g, NavBakeSettings&) {
                        g = test::wall_geometry();
                        // Comparisons with NaN are false, so a range check must be written to
                        // accept good values; one that looks for values beyond a limit would let
                        // this through.
                        g.add_triangle({NAN, 0, 0}, {1, 0, 0}, {0, 0, 1}, NavArea::Walkable);
                      },
                      "outside the world"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Detour's tile header: 25 four-byte fields (magic, version, ..., polyCount at 24, vertCount at 28).
constexpr size_t kHeaderSize = 100;

// Copies the bytes because the offset in a byte vector need not be aligned for a uint32_t. The
// value is in the machine's own byte order, and at + 4 must not pass the end.
uint32_t read_u32(const std::vector<uint8_t>& d, size_t at) {
  uint32_t v;
  std::memcpy(&v, d.data() + at, 4);
  return v;
}
// Overwrites two bytes in place; the vector does not grow, so they must already exist.
void write_u16(std::vector<uint8_t>& d, size_t at, uint16_t v) { std::memcpy(d.data() + at, &v, 2); }

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
};

class NavMeshData : public ::testing::TestWithParam<DamageCase> {};

TEST_P(NavMeshData, DamagedDataIsRefusedWithAReason) {
  std::vector<uint8_t> data;
  // Baked anew for each case, so one kind of damage does not carry over into the next.
  ASSERT_TRUE(bake_nav_mesh(test::wall_geometry(), {}, data));
  GetParam().damage(data);
  std::unique_ptr<NavMesh> mesh;
  Status st = NavMesh::from_data(std::move(data), mesh);
  EXPECT_FALSE(st);
  EXPECT_FALSE(st.message().empty());
  EXPECT_FALSE(mesh);
}

// The first three cases change the length and leave the remaining bytes alone. The others keep the
// length and change the contents: raising the polygon count makes the header ask for more data
// than follows it.
INSTANTIATE_TEST_SUITE_P(
    Damage, NavMeshData,
    ::testing::Values(DamageCase{"Empty", [](auto& d) { d.clear(); }},
                      DamageCase{"HeaderOnly", [](auto& d) { d.resize(kHeaderSize); }},
                      DamageCase{"OneByteShort", [](auto& d) { d.pop_back(); }},
                      DamageCase{"WrongMagic", [](auto& d) { d[0] ^= 0xff; }},
                      DamageCase{"VersionFromTheFuture", [](auto& d) { d[4] += 1; }},
                      DamageCase{"MorePolygonsThanThereIsRoomFor", [](auto& d) { d[24] += 1; }},
                      DamageCase{"PolygonNamesAMissingVertex",
                                 [](auto& d) {
                                   // The first polygon's first vertex index: after the header, the
                                   // vertices (12 bytes each) and the polygon's link index.
                                   size_t verts = read_u32(d, 28);
                                   // With 10 vertices the index lies at 100 + 120 + 4 = 224. The
                                   // value 0xfffe is 65534, far more than this small mesh has,
                                   // while header and length stay valid, so the loader has to look
                                   // at the indices themselves.
                                   write_u16(d, kHeaderSize + 12 * verts + 4, 0xfffe);
                                 }}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace fd
