#pragma once
// The play scene as the game runs it, without drawing: every level opened, started and played on.
#include <string>
#include <vector>

namespace fd::bench {

struct LevelRun {
  int level = 0;
  bool started = false;          // the OK button came and play began
  double load_ms = 0;            // load_scene_now("MainScene")
  double first_frame_ms = 0;     // the first frame after the load: the town's navigation bake is in it
  double bake_ms = 0;            // of which the bake itself, or its load from the cache
  bool from_cache = false;       // the mesh came from the navigation cache or the meshes shipped with the build
  bool baked = false;            // Recast baked it during the load
  size_t polygons = 0;           // of the baked mesh; 0: nothing was baked
  double start_worst_ms = 0;     // worst frame from the second after the load up to OK
  double mean_ms = 0, worst_ms = 0;  // the frames played after OK
};

struct LevelFigures {
  std::string error;  // set when the world could not be made; nothing else is then filled
  std::vector<LevelRun> runs;
  int frames = 0;       // frames played after OK in each level
  size_t objects = 0;   // in the world once the first level is loaded
  long peak_rss_kb = 0;  // the process's peak resident memory once every level has run
};

// Opens each of the 20 levels in turn in one world with the game's systems (no renderer), runs its
// opening until OK shows, presses OK and plays `frames` frames of 1/60 s. The navigation cache starts
// empty in a folder of the bench's own: the first level bakes the town as the game's first launch
// does, and the later ones load that mesh back as every later start of the game does.
LevelFigures run_level_bench(int frames);

void print_level_figures(const LevelFigures& f);

}  // namespace fd::bench
