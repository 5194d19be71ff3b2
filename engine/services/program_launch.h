#pragma once
// Starting another program of the host without a shell: the program is looked up on PATH and gets
// its arguments exactly as given, one argv element each, so nothing in them is ever interpreted.
#include <string>
#include <vector>

#include "engine/core/status.h"

namespace fd {

// Starts argv[0] with argv[1..] and returns without waiting; *pid gets the child, which the caller
// must reap (waitpid). An error when the program cannot be started (not found, not executable).
Status start_program(const std::vector<std::string>& argv, int* pid);

// Runs argv[0] to its end with standard input empty; *output gets what it wrote on standard output
// (the first 64 KiB) and *exit_code its exit status (128 + the signal when one killed it).
Status run_program(const std::vector<std::string>& argv, std::string* output, int* exit_code);

}  // namespace fd
