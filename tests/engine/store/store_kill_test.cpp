// Kills a writing process at random moments and checks that the store on disk still holds every
// write the writer saw acknowledged, and is sound. This is what a crash or a player closing the
// game from the task manager does to the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/store.h"
#include "soak/store_integrity.h"

namespace fs = std::filesystem;

namespace fd {
namespace {

constexpr int32_t writer_failed = -1;

void report(int fd, int32_t value) {
  // Four bytes are below PIPE_BUF, so each report arrives whole or not at all.
  [[maybe_unused]] ssize_t written = write(fd, &value, sizeof value);
}

// The child: carries on from where the last killed writer stopped. Write i is acknowledged once
// both "k<i>" = i and "counter" = i have returned ok.
[[noreturn]] void write_until_killed(const std::string& path, int ack_fd) {
  auto store = Store::open(path);
  if (!store) {
    report(ack_fd, writer_failed);
    _exit(1);
  }
  for (int32_t i = store->get("counter") + 1;; ++i) {
    if (!store->set("k" + std::to_string(i), i) || !store->set("counter", i)) {
      report(ack_fd, writer_failed);
      _exit(1);
    }
    report(ack_fd, i);
  }
}

std::vector<int32_t> read_reports(int fd) {
  std::vector<int32_t> acks;
  int32_t value = 0;
  while (read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) acks.push_back(value);
  return acks;
}

TEST(StoreKill, EveryAcknowledgedWriteSurvivesTheWriterBeingKilled) {
  std::string folder = (fs::path(::testing::TempDir()) / "fd_store_kill_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/store.db";

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // From "killed while still opening" to "killed after many writes".
  std::uniform_int_distribution<int> delay_us(0, 30000);

  int32_t highest_ack = 0;
  for (int kill_number = 0; kill_number < 40; ++kill_number) {
    SCOPED_TRACE("kill " + std::to_string(kill_number));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
      close(fds[0]);
      write_until_killed(path, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int wait_status = 0;
    ASSERT_EQ(waitpid(pid, &wait_status, 0), pid);
    const std::vector<int32_t> acks = read_reports(fds[0]);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGKILL)
        << "the writer stopped by itself";
    ASSERT_EQ(std::count(acks.begin(), acks.end(), writer_failed), 0) << "a write was refused";
    if (!acks.empty()) highest_ack = std::max(highest_ack, acks.back());

    if (!fs::exists(path)) continue;  // killed before the file was made
    ASSERT_EQ(soak::integrity_of(path), "ok");
    std::vector<std::string> warnings;
    auto store = Store::open(path, nullptr, [&](const std::string& l) { warnings.push_back(l); });
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    ASSERT_GE(store->get("counter"), highest_ack);
    for (int32_t i = 1; i <= highest_ack; ++i)
      ASSERT_EQ(store->get("k" + std::to_string(i)), i) << "acknowledged write " << i << " lost";
  }
  // Without acknowledged writes the loop above proved nothing.
  EXPECT_GT(highest_ack, 0);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace fd
