#pragma once
// The soak of the play scene: the bot plays the same list of levels round after round in one
// process. After each round it reads the process's resident memory; the soak fails when a level is
// not won, when any problem is reported, or when the memory after the last round has grown more
// than the allowed share over the memory after the first (the first round loads every level's
// models, sounds and navigation once, so it is the baseline, not the start of the process).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_run.h"
#include "engine/core/status.h"

namespace fd {

struct SoakRound {
  int round = 0;                // from 1
  bool all_won = false;         // every level of the round was won
  uint64_t resident_bytes = 0;  // resident memory after the round
  size_t problems = 0;          // problems reported during the round
  double wall_seconds = 0;      // real time the round took
};

// Memory after the last round may be at most this share above memory after the first.
inline constexpr double kSoakGrowthLimit = 0.05;

// The resident set of /proc/self/statm's text (its second field, in pages) in bytes; nothing when
// the text is not statm's.
std::optional<uint64_t> resident_bytes_of_statm(const std::string& text, uint64_t page_bytes);
// This process's resident memory now; nothing where /proc/self/statm cannot be read.
std::optional<uint64_t> resident_bytes_now();

// The soak's verdict on its rounds: ok, or what failed with the figures.
Status judge_soak(const std::vector<SoakRound>& rounds, double growth_limit = kSoakGrowthLimit);

// The line printed after a round.
std::string describe(const SoakRound& round);

// Plays `levels` `rounds` times, one line per level and one per round on `out`, then the verdict.
// Exit status 0 when the soak passed, 1 otherwise.
int play_autoplay_soak(World& world, const std::vector<int>& levels, int rounds, float dt,
                       const AutoplayRunOptions& options, const AutoplayFrame& frame, std::ostream& out);

}  // namespace fd
