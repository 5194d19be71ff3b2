/*
 * Times how long the game takes from process start to its first frame, for a few scenes, with and
 * without a fresh cache folder named in its environment. Each launch notes the clock, spawns the
 * game, collects its standard output through a pipe until it closes, and waits for it to exit. The
 * game's printed time of the first frame minus the noted start is one sample. The launches share a
 * store in a temporary folder, which is removed at the end or on a failed launch.
 */
#include "bench/startup_bench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fd::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The start is subtracted from a time printed by another process, so both must be milliseconds on
// the same clock. On Linux steady_clock is the system's monotonic clock, whose zero is common to
// all processes.
double now_ms() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

// Starts the game with `args` (and `extra_env`), reads what it prints; the exit status, or -1.
int launch(const std::vector<std::string>& args, const std::vector<std::string>& extra_env, std::string& out) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  // The game's complaints about a machine without sound would only clutter the figures.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  for (const std::string& e : extra_env) env_text.push_back(e);
  // Pointers are taken only once env_text is complete, since a growing vector moves its strings.
  // The list must end in a null pointer, like argv.
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or read() would never report the end of the output.
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return -1;
  }
  // The pipe is emptied before waitpid: a child blocked on a full pipe would never exit.
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
  close(pipe_fds[0]);
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes a copy, so the caller's order is kept. Three values give v[1] twice, four give the mean of
// v[1] and v[2], and none gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n ? (v[(n - 1) / 2] + v[n / 2]) / 2 : 0;
}

}  // namespace

StartupFigures run_startup_bench(int runs) {
  StartupFigures f;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    f.error = "no display (run it on one: make bench-window starts a virtual display)";
    return f;
  }
  fs::path dir = fs::temp_directory_path() / ("fd_startup_bench_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = (dir / "store.db").string();
  struct Plan {
    const char* scene;
    bool cold;
    double target;
  };
  // Warm: the player's own caches as they are. Cold: an empty cache folder, as at a first launch.
  const Plan plans[] = {{"Splash", false, 200}, {"MainScene", false, 300}, {"MainScene", true, 300}};
  for (const Plan& p : plans) {
    StartupFigures::Case c;
    c.scene = p.scene;
    c.cold_cache = p.cold;
    c.target_ms = p.target;
    std::vector<double> times;
    // runs must be at least 1, because the best time below is read from a list that may not be
    // empty.
    for (int r = 0; r < runs; ++r) {
      std::vector<std::string> env;
      if (p.cold) {
        fs::path cache = dir / ("cache" + std::to_string(r));
        fs::remove_all(cache);
        env.push_back("XDG_CACHE_HOME=" + cache.string());
      }
      std::string out;
      double started = now_ms();
      int status = launch({FD_GAME_EXE, "--first-frame-time", "--scene", p.scene, "--store", store}, env, out);
      auto at = out.find("at monotonic ");
      if (status != 0 || at == std::string::npos) {
        f.error = std::string("the game did not show a first frame of ") + p.scene + " (status " +
                  std::to_string(status) + ")";
        // Cases already finished stay in f.cases, but printing looks at the error first and shows
        // only that.
        fs::remove_all(dir);
        return f;
      }
      // 13 is the length of "at monotonic ", so strtod starts at the number and stops at the first
      // character after it.
      times.push_back(std::strtod(out.c_str() + at + 13, nullptr) - started);
      if (p.cold) {
        std::error_code ec;
        // Adds 1 only if the folder exists and holds something. For a missing folder is_empty
        // returns false and sets ec, so the second test, evaluated after it, turns the result into
        // 0.
        c.navigation_baked += !fs::is_empty(dir / ("cache" + std::to_string(r)) / "familydays" / "navmesh", ec) && !ec;
      }
    }
    c.runs = runs;
    c.median_ms = median(times);
    c.best_ms = *std::min_element(times.begin(), times.end());
    f.cases.push_back(c);
  }
  fs::remove_all(dir);
  return f;
}

void print_startup_figures(const StartupFigures& f) {
  if (!f.error.empty()) {
    std::printf("start-up: not measured: %s\n", f.error.c_str());
    return;
  }
  std::printf("start-up: process start to the first frame shown, in a window on %s\n", std::getenv("DISPLAY"));
  for (const StartupFigures::Case& c : f.cases) {
    std::printf("  %s%s: %.0f ms median of %d, best %.0f ms (target: at most %.0f ms)\n", c.scene.c_str(),
                c.cold_cache ? " with empty caches (a first launch)" : "", c.median_ms, c.runs, c.best_ms,
                c.target_ms);
    if (c.cold_cache) {
      std::printf("    navigation baked at launch in %d of %d (target: none, the build ships it)\n", c.navigation_baked,
                  c.runs);
    }
  }
}

}  // namespace fd::bench
