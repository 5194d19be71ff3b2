#pragma once
#include <cstddef>

namespace fd::bench {

struct PhysicsFigures {
  // The game's load: 200 trigger volumes, 50 rigid bodies, 6 character movers and 20 navigation agents
  // on one floor. One frame per physics step, so the per-frame parts count once per step.
  double ms_per_step = 0;       // the physics system's fixed step: simulation, triggers, events
  double mover_ms_per_step = 0; // the six movers' moves (they run in update, outside the step)
  double agents_ms_per_step = 0; // the navigation crowd walking its agents (in the update step)
  int agents = 0;
  size_t triggers = 0, bodies = 0;
  long trigger_events = 0;      // enters and exits heard in the timed steps
  // The peer workload's trigger part at its largest scale: 800 box triggers, 800 kinematic spheres
  // teleported every step.
  double peer_ms_per_step = 0;
  long peer_enters = 0, peer_exits = 0;
  int steps = 0;
};

// Runs `steps` timed physics steps of each load (after a warm-up) and returns the figures.
PhysicsFigures run_physics_bench(int steps);
// Prints the figures, with their targets, for a person to read.
void print_physics_figures(const PhysicsFigures& f);

}  // namespace fd::bench
