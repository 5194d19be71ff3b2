#pragma once
#include "tools/synth.h"

namespace synth {

// The game's music: twenty seconds that loop seamlessly.
Samples music_loop();

}  // namespace synth
