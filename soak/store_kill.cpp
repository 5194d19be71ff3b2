// The kill test: a child process writes through the real store and acknowledges each write on a
// pipe once set() has returned ok; the parent kills it with SIGKILL at a random moment, reopens the
// store and checks that the file is sound, that it was not moved aside, and that every acknowledged
// value is there. A killed game (a crash, the task manager, a phone reclaiming memory) does exactly
// this to the player's store.
//
//   store_kill [--runs N] [--seed N] [--folder DIR]
//
// Each run carries on from the store the previous kill left. Writes are chosen from the seed: the
// parent knows every value the child wrote, not only how many. Exit status 0 when every run held,
// 1 at the first that did not (with the seed and the run), 2 for a bad option.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/store.h"
#include "soak/store_integrity.h"

namespace fs = std::filesystem;

namespace {

// Each acknowledgement is one write number; 4 bytes is below PIPE_BUF, so a report arrives whole or
// not at all even when the writer dies in the middle of sending it.
constexpr int32_t kWriterFailed = -1;
constexpr int kSlots = 64;  // keys written over and over, so that rows are replaced, not only added

// Write number n (from 1) sets slot(n) to value(n), then "count" to n; it is acknowledged after both.
std::string slot_key(uint64_t seed, int32_t n) {
  return "slot" + std::to_string(std::mt19937_64(seed ^ uint64_t(n) * 0x9E3779B97F4A7C15ull)() % kSlots);
}
int32_t slot_value(uint64_t seed, int32_t n) {
  return int32_t(std::mt19937_64(seed + uint64_t(n) * 0xD1B54A32D192ED03ull)() >> 33) - (1 << 29);
}

void acknowledge(int fd, int32_t n) { [[maybe_unused]] ssize_t w = write(fd, &n, sizeof n); }

[[noreturn]] void write_until_killed(const std::string& path, uint64_t seed, int ack_fd) {
  auto store = fd::Store::open(path);
  if (!store) {
    acknowledge(ack_fd, kWriterFailed);
    _exit(1);
  }
  for (int32_t n = store->get("count") + 1;; ++n) {
    if (!store->set(slot_key(seed, n), slot_value(seed, n)) || !store->set("count", n)) {
      acknowledge(ack_fd, kWriterFailed);
      _exit(1);
    }
    acknowledge(ack_fd, n);
  }
}

struct Options {
  int runs = 50;
  uint64_t seed = 0;
  std::string folder;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    char* end = nullptr;
    if (a == "--runs") {
      long runs = std::strtol(v.c_str(), &end, 10);
      if (*end || runs < 1 || runs > 1000000) return false;
      o.runs = int(runs);
    } else if (a == "--seed") {
      o.seed = std::strtoull(v.c_str(), &end, 10);
      if (*end || v.empty()) return false;
    } else if (a == "--folder") {
      o.folder = v;
    } else {
      return false;
    }
  }
  return true;
}

// What one checked kill saw.
struct Round {
  std::vector<int32_t> acks;
  bool killed = false;
};

Round kill_one(const std::string& path, uint64_t seed, std::chrono::microseconds delay) {
  Round r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    write_until_killed(path, seed, fds[1]);
  }
  close(fds[1]);
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  int32_t n = 0;
  while (read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) r.acks.push_back(n);
  close(fds[0]);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: store_kill [--runs N (1..1000000)] [--seed N] [--folder DIR]\n";
    return 2;
  }
  if (o.seed == 0) o.seed = std::random_device{}() | 1u;
  const bool own_folder = o.folder.empty();
  if (own_folder) {
    o.folder = (fs::temp_directory_path() / "fd_store_kill_XXXXXX").string();
    if (!mkdtemp(o.folder.data())) {
      std::cerr << "store_kill: cannot make a temporary folder\n";
      return 1;
    }
  }
  fs::create_directories(o.folder);
  const std::string path = o.folder + "/store.db";
  std::mt19937_64 random(o.seed);
  // From "killed while the store is still opening" to "killed after hundreds of writes"; a few long
  // ones let the write-ahead log grow past a checkpoint.
  std::uniform_int_distribution<int> short_delay(0, 40000), long_delay(40000, 400000);

  auto fail = [&](int run, const std::string& what) {
    std::cerr << "store_kill: run " << run << " of seed " << o.seed << ": " << what << " (store kept in "
              << o.folder << ")\n";
    return 1;
  };
  int32_t highest = 0;  // acknowledged, or seen on disk by a reopen
  int32_t acknowledged = 0;
  long long kills = 0;
  for (int run = 1; run <= o.runs; ++run) {
    const int us = random() % 8 == 0 ? long_delay(random) : short_delay(random);
    Round r = kill_one(path, o.seed, std::chrono::microseconds(us));
    if (!r.killed) return fail(run, "the writer stopped before it was killed");
    ++kills;
    for (int32_t n : r.acks)
      if (n == kWriterFailed) return fail(run, "the store refused a write");
    if (!r.acks.empty()) {
      highest = std::max(highest, r.acks.back());
      acknowledged += int32_t(r.acks.size());
    }
    if (!fs::exists(path)) continue;  // killed before the file was made

    if (std::string verdict = fd::soak::integrity_of(path); verdict != "ok") return fail(run, "integrity check: " + verdict);
    std::vector<std::string> warnings;
    fd::Status st;
    auto store = fd::Store::open(path, &st, [&](const std::string& l) { warnings.push_back(l); });
    if (!store) return fail(run, "the store does not open: " + st.message());
    if (!warnings.empty()) return fail(run, "the store was moved aside: " + warnings.front());
    // The write in flight when the kill came may or may not have landed; none beyond it can have.
    const int32_t count = store->get("count");
    if (count < highest || count > highest + 1)
      return fail(run, "count is " + std::to_string(count) + ", acknowledged " + std::to_string(highest));
    // What this reopen saw is on disk now: the next writer carries on from it, and a later reopen
    // that finds less has lost it.
    highest = count;
    // Each slot holds the value of the last write to it, up to the count on disk.
    std::vector<int32_t> expected(kSlots, 0);
    std::vector<bool> written(kSlots, false);
    for (int32_t n = 1; n <= count; ++n) {
      std::string key = slot_key(o.seed, n);
      int slot = std::atoi(key.c_str() + 4);
      expected[size_t(slot)] = slot_value(o.seed, n);
      written[size_t(slot)] = true;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string key = "slot" + std::to_string(slot);
      int32_t got = store->get(key);
      // The write after `count` may have set its slot before the kill: that value is allowed too.
      bool in_flight = slot_key(o.seed, count + 1) == key && got == slot_value(o.seed, count + 1);
      if (got != expected[size_t(slot)] && !in_flight)
        return fail(run, key + " is " + std::to_string(got) + ", expected " + std::to_string(expected[size_t(slot)]) +
                             (written[size_t(slot)] ? "" : " (never written)"));
    }
  }
  if (acknowledged == 0) return fail(o.runs, "no write was ever acknowledged, so nothing was tested");
  std::cout << "store_kill: " << kills << " kills, " << acknowledged << " acknowledged writes, none lost, every file sound"
            << " (seed " << o.seed << ")\n";
  if (own_folder) {
    std::error_code ec;
    fs::remove_all(o.folder, ec);
  }
  return 0;
}
