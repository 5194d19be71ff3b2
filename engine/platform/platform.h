#pragma once
// The platform module. The host: the window and its GL context, native events, SDL's keyboard,
// mouse, touch and pads, screen-awake and the app's focus. SDL lives here only.
//
// Public headers: app_focus.h, screen_awake.h, sdl_input.h, window.h.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
