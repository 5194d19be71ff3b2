#pragma once
// Stopwatches between the parts of the peer workload's frame, so that its figures tell which part
// grows how: the world's frame runs the parts in a fixed order, and a probe at each boundary notes
// the time. The scripts of a part run between two probes; the probes themselves cost a clock read.
#include <chrono>

#include "engine/physics/physics_world.h"
#include "engine/scene/world.h"

namespace fd::bench {

using PhaseClock = std::chrono::steady_clock;

// Seconds spent in each part, summed over the frames since reset().
struct PhaseTimes {
  double fixed_scripts = 0;  // frame start to the physics step: input, the movers' fixed-step scripts
  double physics = 0;        // the physics step with its trigger events
  double updates = 0;        // the update systems and the per-frame scripts (behaviours, agents)
  double sequences = 0;      // timers and the sequences they resume
  double rest = 0;           // late updates, render systems, end of frame
};

struct PhaseMarks {
  PhaseClock::time_point frame_start, physics_start, physics_end, updates_end, sequences_end;
  bool counting = false;
  PhaseTimes times;

  static double seconds(PhaseClock::time_point a, PhaseClock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  }
  // Called at the start of the next frame (or after the last), closing the one before.
  void close_frame(PhaseClock::time_point end) {
    if (!counting) return;
    times.fixed_scripts += seconds(frame_start, physics_start);
    times.physics += seconds(physics_start, physics_end);
    times.updates += seconds(physics_end, updates_end);
    times.sequences += seconds(updates_end, sequences_end);
    times.rest += seconds(sequences_end, end);
  }
};

// The physics system, with marks either side of its step.
class TimedPhysics : public PhysicsWorld {
 public:
  PhaseMarks* marks = nullptr;
  void fixed_step(World& world, float step) override {
    marks->physics_start = PhaseClock::now();
    PhysicsWorld::fixed_step(world, step);
    marks->physics_end = PhaseClock::now();
  }
};

// The last per-frame script of the world (added after every other): its update closes the updates.
class UpdatesEndProbe : public Component {
 public:
  PhaseMarks* marks = nullptr;
  void update() override { marks->updates_end = PhaseClock::now(); }
};

// The only late-update script: the sequences ran just before it.
class SequencesEndProbe : public Component {
 public:
  PhaseMarks* marks = nullptr;
  void late_update() override { marks->sequences_end = PhaseClock::now(); }
};

}  // namespace fd::bench
