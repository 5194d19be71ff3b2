#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// The sound components: SoundPlayer.
void register_audio_types(TypeRegistry& registry);

}  // namespace fd
