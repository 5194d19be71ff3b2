#pragma once
// The interface's console command, added when the interface is set up (it replaces the "not
// available" placeholder):
//   tap TARGET   a touch press and release at the centre of that element, through the interface's
//                own hit testing, over the next two frames (press, then release). A script error if
//                the element is not on screen or nothing interactable takes a touch at its centre.
// It finds the UiSystem among the world's systems when it runs.
namespace fd {

class Console;

// The touch id the console's taps use; devices number real fingers from 0 (the mouse) upwards.
inline constexpr int kConsoleTouchId = 1000;

void add_ui_console_commands(Console& console);

}  // namespace fd
