#include "engine/services/program_launch.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cassert>
#include <cstring>

extern char** environ;

namespace fd {
namespace {

// posix_spawnp rather than fork + exec: it is safe beside the audio and render threads (nothing runs
// in the child between the fork and the exec), and glibc reports a failed exec as its return value.
Status spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, pid_t* pid) {
  assert(!argv.empty() && "a program to start");
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawnp(pid, args[0], actions, nullptr, args.data(), environ);
  if (rc != 0) return Status::error("cannot start " + argv[0] + ": " + std::strerror(rc));
  return Status::ok();
}

int exit_code_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

}  // namespace

Status start_program(const std::vector<std::string>& argv, int* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The handler reads nothing from the game's standard input (the console's script may be there).
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t child = 0;
  Status st = spawn(argv, &actions, &child);
  posix_spawn_file_actions_destroy(&actions);
  if (st && pid) *pid = child;
  return st;
}

Status run_program(const std::vector<std::string>& argv, std::string* output, int* exit_code) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return Status::error(std::string("cannot make a pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  pid_t child = 0;
  Status st = spawn(argv, &actions, &child);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (!st) {
    close(fds[0]);
    return st;
  }
  output->clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (output->size() < 65536) output->append(buffer, size_t(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Status::error(argv[0] + ": cannot wait for it: " + std::strerror(errno));
  }
  *exit_code = exit_code_of(status);
  return Status::ok();
}

}  // namespace fd
