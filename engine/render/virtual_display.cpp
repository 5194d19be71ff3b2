#include "engine/render/virtual_display.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace fd {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool on_path(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

Status VirtualDisplay::start(std::unique_ptr<VirtualDisplay>& out, int first_number) {
  if (!on_path("Xvfb")) {
    return Status::error("virtual display: Xvfb is not installed (scripts/setup installs it: the package xvfb)");
  }
  for (int n = first_number; n < first_number + 64; ++n) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (exists(socket) || exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    std::string name = ":" + std::to_string(n);
    // Clients reach it through its socket in /tmp/.X11-unix only.
    std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, "Xvfb", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) return Status::error(std::string("virtual display: Xvfb does not start: ") + std::strerror(err));
    // Ready once its socket is there; if it exits first, another server took the number: try the next.
    bool exited = false;
    for (int waited = 0; waited < 200 && !exists(socket); ++waited) {
      int st = 0;
      if (::waitpid(pid, &st, WNOHANG) == pid) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (exited) continue;
    if (!exists(socket)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      return Status::error("virtual display: Xvfb " + name + " did not come up within 10 s");
    }
    std::unique_ptr<VirtualDisplay> d(new VirtualDisplay());
    d->pid_ = pid;
    d->name_ = name;
    const char* old = std::getenv("DISPLAY");
    d->had_display_ = old != nullptr;
    if (old) d->old_display_ = old;
    ::setenv("DISPLAY", name.c_str(), 1);
    out = std::move(d);
    return Status::ok();
  }
  return Status::error("virtual display: no free display number from :" + std::to_string(first_number));
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (had_display_) ::setenv("DISPLAY", old_display_.c_str(), 1);
  else ::unsetenv("DISPLAY");
}

}  // namespace fd

#else

namespace fd {

Status VirtualDisplay::start(std::unique_ptr<VirtualDisplay>&, int) {
  return Status::error("virtual display: only on the Linux desktop");
}
VirtualDisplay::~VirtualDisplay() = default;

}  // namespace fd

#endif
