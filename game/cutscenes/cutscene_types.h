#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the cut-scene and dialogue classes: the camera cut-scene sequencer CutSceneManager, the
// opening sequence CutScenes, the story glide UpdatedCutScene, the eye blink EyeCutScene, the
// dialogue box ChatBox and the Tutorial.
void register_cutscene_types(TypeRegistry& registry);

}  // namespace fd
