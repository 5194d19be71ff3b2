#pragma once
// The audio module. Sound: one-shot and looping players mixed on an output device of the platform's
// (AudioOutput); every started sound is recorded for the console. No SDL here: the platform module
// implements the output.
//
// Public headers: audio_console.h, audio_output.h, audio_system.h, sound_player.h, wav_info.h.
// Components: SoundPlayer.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_audio_types(TypeRegistry& registry);

}  // namespace fd
