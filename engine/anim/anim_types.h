#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the animation components: AnimationController and ClipAnimation.
void register_anim_types(TypeRegistry& registry);

}  // namespace fd
