#pragma once
// How the navigation mesh is baked from surfaces. Lengths in metres unless a field says cells.
// The defaults suit the game's people (2 m tall, 0.6 m wide at the shoulders, taking steps up to
// 0.9 m); they are also the settings other engines bake with by default, which keeps benchmarks
// comparable.
namespace fd {

struct NavBakeSettings {
  float cell_size = 0.3f;       // horizontal voxel edge; finer follows walls closer, bakes slower
  float cell_height = 0.2f;     // vertical voxel edge
  float agent_height = 2.0f;    // clearance needed above a surface to walk on it
  float agent_radius = 0.6f;    // the mesh keeps this far from walls, ledges and obstacles
  float agent_max_climb = 0.9f; // steps up to this height join two surfaces
  float agent_max_slope = 45.0f;  // degrees; steeper triangles are not walkable
  float region_min_size = 8;    // cells along a side: walkable islands smaller than its square go
  float region_merge_size = 20; // cells along a side: regions smaller than its square merge into neighbours
  float edge_max_length = 12;   // longest border edge before it is split
  float edge_max_error = 1.3f;  // cells: how far a simplified border may stray from the voxels
  int verts_per_poly = 6;       // 3..6
  float detail_sample_distance = 6;   // cells; below 0.9 the surface height is not sampled
  float detail_sample_max_error = 1;  // cell heights: how far the sampled surface may stray
  // Drop walkable spans under low overhangs, on ledges and on low-hanging obstacles. Off by
  // default: boxes and ramps need none of it, and it costs bake time.
  bool filter_spans = false;

  // For scenes whose people walk through doorways about a metre wide: a finer grid and a slimmer
  // clearance. With the defaults the mesh closes every gap narrower than about 1.5 m; with these it
  // passes a 1 m door with room to spare, and people pass walls 0.2 m from their centre line.
  static NavBakeSettings doorways() {
    NavBakeSettings s;
    s.cell_size = 0.2f;
    s.agent_radius = 0.2f;
    return s;
  }
};

}  // namespace fd
