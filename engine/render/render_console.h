#pragma once
// The console's commands that need the renderer: `screenshot FILE`, `print camera` and
// `expect camera == TARGET`.
namespace fd {

class Console;

void add_render_console_commands(Console& console);

}  // namespace fd
