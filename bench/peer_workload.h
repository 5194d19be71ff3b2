#pragma once
// The peer workload (shared/bench/workload.md, version 1) on our engine: N objects with per-frame
// scripts, N/10 trigger volumes swept by as many moving bodies, N/4 timed sequences toggling flags,
// and max(4, N/100) agents walking paths on a baked navigation mesh; 120 warm-up frames, then 1200
// counted frames of exactly 1/60 s with one 60 Hz physics step each, run back to back.
#include <string>

namespace fd::bench {

struct PeerResult {
  int n = 0;
  std::string json;       // the one line of results
  std::string checks;     // one line per validity check
  bool valid = false;     // every check passed
};

PeerResult run_peer_workload(int n);

}  // namespace fd::bench
