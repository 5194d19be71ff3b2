// Time to bake a town's navigation mesh, and to load it again from the cache.
#include "bench/nav_bake_bench.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/quat.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/world.h"

namespace fd::bench {
namespace {

constexpr int kBlocks = 10;             // per side
constexpr float kBlock = 24, kStreet = 6;  // metres

// Bit 0 of i picks the side in x, bit 1 in y and bit 2 in z, so the corner order is fixed by the
// loop. For size {8, 6, 7}, corner 5 (binary 101) starts at offset (4, -3, 3.5), then turns about
// the centre.
void add_turned_box(NavGeometry& g, Vec3 centre, Vec3 size, Quat turn, NavArea area) {
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 sign{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    corners[size_t(i)] = centre + turn.rotate(scale(size, sign));
  }
  g.add_box(corners, area);
}

// One block: a pavement with four houses and some furniture, or (one in seven) a square raised
// 3 m with a ramp up to it.
void add_block(NavGeometry& g, Vec3 c, int index, size_t& boxes) {
  // Picks indices 3, 10, 17 and so on up to 94: 14 squares among the 100 blocks. check_paths
  // relies on block 3 being one of them.
  if (index % 7 == 3) {
    // The platform spans z -4 to 12 around c, with its top at 3 m. That leaves the low z side for
    // the ramp, whose foot reaches about 3 m past the block's edge into the street.
    g.add_box(c + Vec3{0, 1.5f, 4}, {kBlock, 3, 16}, NavArea::Walkable);
    // 3 m up over 12 m: about 14 degrees, rising towards the square (a negative pitch lifts +z).
    add_turned_box(g, c + Vec3{0, 1.5f, -9}, {6, 0.4f, 12.4f}, Quat::euler(-14.0f, 0, 0), NavArea::Walkable);
    g.add_box(c + Vec3{6, 4, 6}, {4, 2, 4}, NavArea::Obstacle);  // a kiosk on the square
    boxes += 3;
    return;
  }
  g.add_box(c + Vec3{0, 0.075f, 0}, {kBlock, 0.15f, kBlock}, NavArea::Walkable);
  for (int q = 0; q < 4; ++q) {
    float sx = (q & 1) ? 1.0f : -1.0f, sz = (q & 2) ? 1.0f : -1.0f;
    // Half the house height plus the 0.15 m pavement gives 3.15, so the base rests on the
    // pavement. Turn and depth come from the indices, so each bake gets the same town: block 2,
    // house 3 has heading 107 % 20 = 7 and depth 9.
    Vec3 house = c + Vec3{sx * 6, 3.15f, sz * 6};
    add_turned_box(g, house, {8, 6, 7 + float(index % 3)}, Quat::from_heading(float((index * 37 + q * 11) % 20)),
                   NavArea::Obstacle);
  }
  for (int k = 0; k < 4; ++k) {
    float along = -9.0f + 6.0f * float(k);
    g.add_box(c + Vec3{along, 0.65f, -11.2f}, {1.6f, 1, 0.6f}, NavArea::Obstacle);  // benches, bins
  }
  // One pavement, four houses and four pieces of furniture. The count is kept by hand and must
  // follow the boxes added above.
  boxes += 9;
}

// Sets the count rather than adding to it: 1 ground slab + 14 squares * 3 + 86 plain blocks * 9 =
// 817.
NavGeometry make_town(size_t& boxes) {
  NavGeometry g;
  float extent = kBlocks * (kBlock + kStreet);
  g.add_box({0, -0.5f, 0}, {extent, 1, extent}, NavArea::Walkable);
  boxes = 1;
  for (int bz = 0; bz < kBlocks; ++bz) {
    for (int bx = 0; bx < kBlocks; ++bx) {
      // Block centres run from -135 to 135 in steps of 30, leaving half a street along the town's
      // rim.
      Vec3 c{-extent / 2 + kStreet / 2 + kBlock / 2 + float(bx) * (kBlock + kStreet), 0,
             -extent / 2 + kStreet / 2 + kBlock / 2 + float(bz) * (kBlock + kStreet)};
      add_block(g, c, bz * kBlocks + bx, boxes);
    }
  }
  return g;
}

// Takes a copy, so the caller's run order survives the sort. It needs at least one sample; with an
// even number the median is the upper of the middle two, the third of four.
void best_and_median(std::vector<double> ms, double& best, double& median) {
  std::sort(ms.begin(), ms.end());
  best = ms.front();
  median = ms[ms.size() / 2];
}

const char* status_name(NavStatus s) {
  switch (s) {
    case NavStatus::Ok: return "Ok";
    case NavStatus::Partial: return "Partial";
    case NavStatus::NoMesh: return "NoMesh";
    case NavStatus::StartOffMesh: return "StartOffMesh";
    case NavStatus::EndOffMesh: return "EndOffMesh";
    case NavStatus::NoPath: return "NoPath";
  }
  return "?";
}

// Both queries start from the same corner, and path is reused, so across_corners has to be read
// before the second query.
void check_paths(const NavMesh& mesh, NavBakeFigures& f) {
  float edge = kBlocks * (kBlock + kStreet) / 2 - kStreet / 2;  // in the outer streets
  std::vector<Vec3> path;
  f.across = status_name(mesh.find_path({-edge, 0, -edge}, {edge, 0, edge}, path));
  f.across_corners = path.size();
  // Block 3 (row 0, column 3) is a raised square; its top is 3 m up.
  float x3 = -edge + kStreet / 2 + kBlock / 2 + 3 * (kBlock + kStreet) - kStreet / 2;
  Vec3 square_top{x3, 3, -edge + kStreet / 2 + kBlock / 2 - kStreet / 2 + 8};
  f.up_ramp = status_name(mesh.find_path({-edge, 0, -edge}, square_top, path));
  // The status alone does not tell at what height the path ended; 2.5 m separates the 3 m top from
  // the street.
  if (path.empty() || path.back().y < 2.5f) f.up_ramp = "not on the square";
}

}  // namespace

// Needs runs of at least 1, as the mesh and the samples come from the loops. A failed bake returns
// early with the box and triangle counts filled in.
NavBakeFigures run_nav_bake_bench(int runs) {
  NavBakeFigures f;
  NavGeometry town = make_town(f.boxes);
  f.triangles = town.triangle_count();
  TypeRegistry registry;
  World world(registry);
  std::vector<double> bakes, loads;
  NavSystem uncached(NavSystemOptions{{}, ""});
  for (int i = 0; i < runs; ++i) {
    if (Status st = uncached.bake(world, town); !st) {
      std::fprintf(stderr, "nav bake bench: %s\n", st.message().c_str());
      return f;
    }
    bakes.push_back(uncached.last_bake().milliseconds);
  }
  f.polygons = uncached.last_bake().polygons;
  check_paths(*uncached.mesh(), f);

  // mkdtemp writes the unique name over the X's in place, so dir holds the real folder afterwards.
  // If it fails, the return comes before any timing figure is set.
  std::string dir = (std::filesystem::temp_directory_path() / "fd_nav_bench_XXXXXX").string();
  if (!mkdtemp(dir.data())) return f;
  NavSystem writer(NavSystemOptions{{}, dir});
  (void)writer.bake(world, town);
  f.cache_used = true;
  for (int i = 0; i < runs; ++i) {
    // A new system for each run has no mesh in memory from the run before. One run from another
    // source turns cache_used false for good.
    NavSystem reader(NavSystemOptions{{}, dir});
    (void)reader.bake(world, town);
    f.cache_used = f.cache_used && reader.last_bake().source == NavBakeReport::Source::Cache;
    loads.push_back(reader.last_bake().milliseconds);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  best_and_median(bakes, f.bake_best_ms, f.bake_median_ms);
  best_and_median(loads, f.cached_best_ms, f.cached_median_ms);
  return f;
}

}  // namespace fd::bench
