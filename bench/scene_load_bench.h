#pragma once

#include <cstddef>

namespace fd::bench {

struct SceneLoadFigures {
  double best_ms = 0, median_ms = 0;  // read, check and create the whole scene
  size_t objects = 0;
  size_t bytes = 0;
};

// Writes a 10,000-object scene file (components with fields, lists, references) to a temporary folder
// and loads it into a world `runs` times.
SceneLoadFigures run_scene_load_bench(int runs);

}  // namespace fd::bench
