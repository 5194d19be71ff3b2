#pragma once
// The platform module. The host: the window and its GL context, native events, SDL's keyboard,
// mouse, touch and pads, the sound device (SDL_mixer, behind the audio module's AudioOutput),
// screen-awake and the app's focus. SDL and SDL_mixer live here only.
//
// Public headers: app_focus.h, mixer_output.h, screen_awake.h, sdl_input.h, window.h.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
