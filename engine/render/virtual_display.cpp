#include "engine/render/virtual_display.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace fd {
namespace {

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The server that holds display n writes its process id into the display's lock file.
pid_t lock_holder(int n) {
  std::string path = "/tmp/.X" + std::to_string(n) + "-lock";
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  char text[32] = {};
  ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return got > 0 ? pid_t(std::atol(text)) : -1;
}

// The program's full path on $PATH; empty if it is not there.
std::string find_program(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Starts the server; it is told to stop when this process ends, however it ends (a crashed test
// leaves no server behind).
pid_t spawn(const std::string& program, std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t parent = ::getpid();
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  // In the child only calls that are safe after fork, up to exec.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(1);
  int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, 1);
    ::dup2(null, 2);
  }
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

Status VirtualDisplay::start(std::unique_ptr<VirtualDisplay>& out, int first_number) {
  std::string program = find_program("Xvfb");
  if (program.empty()) {
    return Status::error("virtual display: Xvfb is not installed (scripts/setup installs it: the package xvfb)");
  }
  for (int n = first_number; n < first_number + 64; ++n) {
    std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    if (exists(socket) || exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
    std::string name = ":" + std::to_string(n);
    // Clients reach it through its socket in /tmp/.X11-unix only.
    std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
    pid_t pid = spawn(program, args);
    if (pid < 0) return Status::error(std::string("virtual display: Xvfb does not start: ") + std::strerror(errno));
    // Ready once its socket is there and the display's lock names it (a socket alone may be another
    // server's that started at the same moment). If it exits first, another server took the number:
    // try the next.
    bool exited = false;
    auto ready = [&] { return exists(socket) && lock_holder(n) == pid; };
    for (int waited = 0; waited < 200 && !ready(); ++waited) {
      int st = 0;
      if (::waitpid(pid, &st, WNOHANG) == pid) {
        exited = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (exited) continue;
    if (!ready()) {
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
