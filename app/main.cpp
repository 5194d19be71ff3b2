// Entry point; the command line and the run modes live in app/ beside it.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fd::CommandLine options;
  if (fd::Status st = fd::parse_command_line(args, options); !st) {
    std::cerr << "familydays: " << st.message() << "\n";
    return 2;
  }
  return fd::run_game(options, std::cin, std::cout, std::cerr);
}
