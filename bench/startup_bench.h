#pragma once
// How long the game takes from its process starting to its first frame on screen, measured from
// outside: the game is started as a player starts it, and says when its first frame was shown.
#include <string>
#include <vector>

namespace fd::bench {

struct StartupFigures {
  struct Case {
    std::string scene;
    // With an empty cache folder ($XDG_CACHE_HOME), as at a first launch: the GL driver's compiled
    // shaders are gone too, so this shows what a player's first launch costs, not the game alone.
    bool cold_cache = false;
    int navigation_baked = 0;  // launches that left a baked navigation mesh in the cache: none is right
    double median_ms = 0, best_ms = 0;
    double target_ms = 0;
    int runs = 0;
  };
  std::vector<Case> cases;
  std::string error;  // not measured, and why (no display, the game failed)
};

// `runs` launches of each case, in a window on the display at hand; with a temporary store.
StartupFigures run_startup_bench(int runs);
void print_startup_figures(const StartupFigures& f);

}  // namespace fd::bench
