#pragma once
// The console's own commands, print subjects and conditions, each group in its own file; the console
// adds them all when it is made. Internal to the console.
#include "engine/console/console.h"

namespace fd {

void add_builtin_commands(Console& console);    // console_commands.cpp
void add_builtin_prints(Console& console);      // console_print.cpp
void add_builtin_conditions(Console& console);  // console_expect.cpp
void add_unavailable_facilities(Console& console);  // console_unavailable.cpp

// `print TARGET [Type.field]`, and `expect TARGET ...`: what print and expect do when the first token
// is no subject of their tables.
Outcome print_target(Console& console, Console::Args args, std::string& json);
Outcome evaluate_target(Console& console, Console::Args args);

}  // namespace fd
