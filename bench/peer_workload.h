#pragma once
// The peer workload (shared/bench/workload.md, version 1) on our engine: N objects with per-frame
// scripts, N/10 box triggers swept by as many kinematic spheres, N/4 timed sequences toggling flags,
// and max(4, N/100) agents walking paths on a baked navigation mesh; 120 warm-up frames, then 1200
// counted frames of exactly 1/60 s, run back to back.
//
// How it maps onto our frame:
//   - Physics runs at 60 Hz (WorldOptions::fixed_step = 1/60), so each frame has exactly one step:
//     the movers teleport in fixed_update, the physics world steps, and the triggers hear enter and
//     exit right after the step, in the same frame's physics part. Objects made before the first
//     frame start in that frame after its physics part, so movers take their first step in frame 2;
//     a whole number of swings fits the counted window whatever the phase.
//   - A wait ends in the first frame whose game time has reached its end: ceil(d / dt) frames after
//     it began. The peer engine counts floor(d / dt) + 1; the two differ only when d is a whole
//     number of frames, which random durations never are.
//   - Frames are stamped just before each World::frame call: the same point of every frame.
//   - The agents are plain objects with a walking script over the NavSystem's mesh (path queries,
//     not NavAgents: these agents do not steer round each other).
//   - Random numbers come from the world's generator seeded with 12345; the counts of sequences and
//     agents match the peer's statistically, the others exactly.
#include <string>

namespace fd::bench {

struct PeerResult {
  int n = 0;
  std::string json;    // the one line of results
  std::string checks;  // one line per validity check
  bool valid = false;  // every check passed
};

PeerResult run_peer_workload(int n);

}  // namespace fd::bench
