#pragma once
// The town's walkers in the play scene without drawing: what a walking character costs per frame,
// and (the soak) whether any of them ends up stuck on its way.
#include <string>
#include <vector>

namespace fd::bench {

struct WalkerFigures {
  std::string error;      // set when the world could not be made; nothing else is then filled
  int level = 0;          // the level played
  int frames = 0;
  int agents = 0;         // navigation agents walking (enabled, with a path) on the last frame
  double mean_ms = 0;     // mean frame with every walker of the town walking
  double still_ms = 0;    // mean frame of the same scene with the walkers' root switched off
  double per_agent_us = 0;  // (mean_ms - still_ms) / agents
};

// Plays level `level` of MainScene for `frames` frames of 1/60 s once with the town's walkers and
// once without them.
WalkerFigures run_walker_bench(int level, int frames);
void print_walker_figures(const WalkerFigures& f);

struct SoakLevel {
  int level = 0;
  int walkers = 0;          // walkers that walked at some time in the level
  int arrivals = 0;         // walkers that switched off at their target
  int stuck = 0;            // 1 when some walker stood away from its target for more than the limit
  double worst_still_s = 0;  // the longest time any walker stood away from its target
  std::string worst;        // which walker that was
  std::string worst_note;   // where it stood, its target, and what its agent reported then
  std::vector<std::string> stuck_walkers;  // every other walker over the limit, with the same note
};

struct SoakFigures {
  std::string error;
  float minutes = 0;
  std::vector<SoakLevel> levels;
};

// Plays every level (or only level `only`, when it is 0 or more) for `minutes` of game time and watches each enabled walker: one that stays
// within 0.3 m of one spot for more than 10 s while more than its stopping distance (plus 0.5 m)
// from its target is stuck.
SoakFigures run_walker_soak(float minutes, int only = -1);
void print_soak_figures(const SoakFigures& f);

}  // namespace fd::bench
