/*
 * Checks the verdict on a soak and the memory figures behind it. Hand-built rounds go through
 * judge_soak, sample statm lines go through the parser with a page size of 4096, and the last test
 * reads the live process before and after it fills a block.
 */
#include "app/autoplay_soak.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace fd {
namespace {

constexpr uint64_t kMiB = 1024 * 1024;

// The defaults make a won round without problems, so a case spells out only what it varies. Memory
// is given in MiB and stored in bytes.
SoakRound round_of(int n, uint64_t resident_mib, bool won = true, size_t problems = 0) {
  SoakRound r;
  r.round = n;
  r.all_won = won;
  r.resident_bytes = resident_mib * kMiB;
  r.problems = problems;
  return r;
}

TEST(AutoplaySoak, PassesOnlyWhenEveryRoundIsWonCleanAndMemoryStaysWithinTheLimit) {
  struct Case {
    const char* name;
    std::vector<SoakRound> rounds;
    const char* says;  // nullptr: the soak passes
  };
  // The limit is pinned from both sides: 1000 to 1049 MiB is 4.9% and passes, 1000 to 1051 is 5.1%
  // and fails. In "steady growth" each step adds only 12 MiB, yet 436 against 400 is 9.0%.
  const Case cases[] = {
      {"steady", {round_of(1, 400), round_of(2, 410), round_of(3, 405)}, nullptr},
      {"just within", {round_of(1, 1000), round_of(2, 1049)}, nullptr},
      {"shrinking", {round_of(1, 400), round_of(2, 300)}, nullptr},
      // Only the last round is measured against the first: a peak in between that went away is no growth.
      {"peak in between", {round_of(1, 400), round_of(2, 600), round_of(3, 401)}, nullptr},
      {"one round", {round_of(1, 400)}, nullptr},
      {"just over", {round_of(1, 1000), round_of(2, 1051)}, "memory grew 5.1% from round 1 (1000.0 MiB) to round 2 (1051.0 MiB)"},
      {"steady growth", {round_of(1, 400), round_of(2, 412), round_of(3, 424), round_of(4, 436)}, "memory grew 9.0%"},
      {"a lost level", {round_of(1, 400), round_of(2, 400, false)}, "round 2 did not win every level"},
      {"a problem", {round_of(1, 400), round_of(2, 400, true, 3)}, "round 2 reported 3 problems"},
      {"no memory figure", {round_of(1, 0), round_of(2, 0)}, "could not be read"},
      {"nothing played", {}, "no round was played"},
  };
  for (const Case& c : cases) {
    Status st = judge_soak(c.rounds);
    if (!c.says) {
      EXPECT_TRUE(st) << c.name << ": " << st.message();
    } else {
      // A wrong pass ends the test, as there is no message to search; a wrong message lets the
      // later cases run.
      ASSERT_FALSE(st) << c.name;
      EXPECT_NE(st.message().find(c.says), std::string::npos) << c.name << ": " << st.message();
    }
  }
}

TEST(AutoplaySoak, ReadsTheResidentPagesOfStatm) {
  struct Case {
    const char* text;
    std::optional<uint64_t> bytes;
  };
  // The second field counts pages: 1200 * 4096 = 4915200 bytes. Zero pages is a valid reading,
  // distinct from the nullopt of unusable text.
  const Case cases[] = {
      {"52000 1200 800 10 0 9000 0\n", 1200u * 4096},
      {"52000 0 0 10 0 9000 0", 0u},
      {"", std::nullopt},
      {"52000", std::nullopt},
      {"size resident", std::nullopt},
      {"100 200 0 0 0 0 0", std::nullopt},  // more resident than mapped: not statm
  };
  for (const Case& c : cases) EXPECT_EQ(resident_bytes_of_statm(c.text, 4096), c.bytes) << '"' << c.text << '"';
}

TEST(AutoplaySoak, TheResidentFigureFollowsMemoryTheProcessTouches) {
  std::optional<uint64_t> before = resident_bytes_now();
  ASSERT_TRUE(before.has_value());
  ASSERT_GT(*before, 0u);
  // Pages count as resident once written; 64 MiB stands well clear of the run's own noise.
  std::vector<char> block(64 * kMiB);
  std::memset(block.data(), 1, block.size());
  std::optional<uint64_t> after = resident_bytes_now();
  ASSERT_TRUE(after.has_value());
  // Asking for 48 of the 64 MiB leaves room for other pages to drop out between the two readings.
  EXPECT_GE(*after, *before + 48 * kMiB);
  EXPECT_EQ(block[block.size() / 2], 1);  // keeps the writes from being optimised away
}

}  // namespace
}  // namespace fd
