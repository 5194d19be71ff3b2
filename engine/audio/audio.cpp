/*
 * Makes SoundPlayer, the module's component class, known to the registry.
 */
#include "engine/audio/audio.h"

#include "engine/audio/sound_player.h"

namespace fd {

void register_audio_types(TypeRegistry& registry) { registry.add<SoundPlayer>("SoundPlayer"); }

}  // namespace fd
