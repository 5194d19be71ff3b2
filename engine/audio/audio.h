#pragma once
// The audio module. Sound: one-shot and looping players mixed by SDL_mixer; every started sound is
// recorded for the console.
//
// Public headers: audio_console.h, audio_system.h, sound_player.h.
// Components: SoundPlayer.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_audio_types(TypeRegistry& registry);

}  // namespace fd
