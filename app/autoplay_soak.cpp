/*
 * Plays a list of levels over and over in one process and turns the rounds into an exit status.
 * Each round brackets one play_autoplay call with a clock, the problem count and a memory reading,
 * and is kept as a SoakRound. judge_soak works from those records alone and needs no world. The
 * closing summary divides by the first round's memory, so it may run only after judge_soak has
 * passed the rounds.
 */
#include "app/autoplay_soak.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/scene/world.h"

namespace fd {
namespace {

double mib(uint64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

}  // namespace

std::optional<uint64_t> resident_bytes_of_statm(const std::string& text, uint64_t page_bytes) {
  // "size resident shared text lib data dt", all in pages.
  std::istringstream in(text);
  uint64_t size = 0, resident = 0;
  // The first field is read to reach the second and to check it: a resident count above the total
  // size is refused. With 4096-byte pages, "5000 1200" gives 1200 * 4096 = 4915200 bytes.
  if (!(in >> size >> resident) || resident > size) return std::nullopt;
  return resident * page_bytes;
}

std::optional<uint64_t> resident_bytes_now() {
  std::ifstream file("/proc/self/statm");
  std::string text;
  if (!file || !std::getline(file, text)) return std::nullopt;
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  return resident_bytes_of_statm(text, uint64_t(page));
}

std::string describe(const SoakRound& r) {
  char line[160];
  std::snprintf(line, sizeof line, "round %2d: %s, %zu problems, resident %.1f MiB, %.0f s", r.round,
                r.all_won ? "every level won" : "not every level won", r.problems, mib(r.resident_bytes),
                r.wall_seconds);
  return line;
}

Status judge_soak(const std::vector<SoakRound>& rounds, double growth_limit) {
  if (rounds.empty()) return Status::error("no round was played");
  // Lost levels and problems are looked for in round order before memory is compared, so the
  // message names the earliest failed round.
  for (const SoakRound& r : rounds) {
    if (!r.all_won) return Status::error("round " + std::to_string(r.round) + " did not win every level");
    if (r.problems > 0) {
      return Status::error("round " + std::to_string(r.round) + " reported " + std::to_string(r.problems) +
                           " problems");
    }
  }
  const SoakRound& first = rounds.front();
  const SoakRound& last = rounds.back();
  // A failed reading is stored as 0, which would also be the divisor below.
  if (first.resident_bytes == 0) return Status::error("the resident memory could not be read");
  // Both figures become doubles before the subtraction, because an unsigned difference would wrap
  // when memory shrank. From 200 MiB to 212 MiB is 0.06, over the default limit of 0.05; a single
  // round is compared with itself and gives 0.
  const double growth = (double(last.resident_bytes) - double(first.resident_bytes)) / double(first.resident_bytes);
  if (growth > growth_limit) {
    char text[200];
    std::snprintf(text, sizeof text, "memory grew %.1f%% from round %d (%.1f MiB) to round %d (%.1f MiB); at most %.0f%% is allowed",
                  growth * 100, first.round, mib(first.resident_bytes), last.round, mib(last.resident_bytes),
                  growth_limit * 100);
    return Status::error(text);
  }
  return Status::ok();
}

int play_autoplay_soak(World& world, const std::vector<int>& levels, int rounds, float dt,
                       const AutoplayRunOptions& options, const AutoplayFrame& frame, std::ostream& out) {
  std::vector<SoakRound> played;
  for (int round = 1; round <= rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    // Taken before the round, so that the difference afterwards leaves out problems reported
    // earlier.
    const size_t mark = world.problems().count();
    SoakRound r;
    r.round = round;
    r.all_won = play_autoplay(world, levels, dt, options, frame, out) == 0;
    r.problems = world.problems().count() - mark;
    r.resident_bytes = resident_bytes_now().value_or(0);
    r.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played.push_back(r);
    out << describe(r) << "\n";
    out.flush();
    // A failed round already decides the soak; the rounds after it would only take time.
    if (!r.all_won || r.problems > 0 || world.app().quit_requested()) break;
  }
  Status verdict = judge_soak(played);
  // When the verdict is ok, the loop can only have stopped short because the game asked to quit.
  // Too few rounds then fail the soak even though each one played was won.
  if (verdict && int(played.size()) < rounds) verdict = Status::error("the game quit after round " + std::to_string(played.size()));
  if (!verdict) {
    out << "soak: failed: " << verdict.message() << "\n";
    return 1;
  }
  const SoakRound& first = played.front();
  const SoakRound& last = played.back();
  char line[200];
  std::snprintf(line, sizeof line, "soak: %d rounds of %zu levels passed; resident %.1f MiB after round 1, %.1f MiB after round %d (%+.1f%%)\n",
                int(played.size()), levels.size(), mib(first.resident_bytes), mib(last.resident_bytes), last.round,
                100.0 * (double(last.resident_bytes) - double(first.resident_bytes)) / double(first.resident_bytes));
  out << line;
  return 0;
}

}  // namespace fd
