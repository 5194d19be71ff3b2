#pragma once

#include <cstddef>

namespace fd::bench {

struct NavBakeFigures {
  size_t boxes = 0, triangles = 0, polygons = 0;
  double bake_best_ms = 0, bake_median_ms = 0;      // Recast from the surfaces, nothing cached
  double cached_best_ms = 0, cached_median_ms = 0;  // the same mesh from its cache file
  bool cache_used = false;                          // every cached run really came from the file
  // Whether the mesh is of use: a path from one corner of the town to the other, and one from the
  // street up a ramp onto a raised square (NavStatus names, "Ok" when whole).
  const char* across = "";
  const char* up_ramp = "";
  size_t across_corners = 0;
};

// A town of streets, pavements, houses, street furniture, raised squares and ramps, 300 m across:
// baked `runs` times without a cache, then loaded `runs` times from the cache in a temporary folder.
NavBakeFigures run_nav_bake_bench(int runs);

}  // namespace fd::bench
