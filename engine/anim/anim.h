#pragma once
// The anim module. Animation: clips of keyframes for rigs made of parts, controllers with
// parameters and transitions, clip players, root motion, and the interface channels (rect, fade)
// that UI components offer to clips.
//
// Public headers: anim_library.h, anim_system.h, animation_controller.h, clip.h, clip_animation.h,
//   clip_player.h, controller_def.h, interface_channels.h, rig_binding.h, root_motion_sink.h.
// Headers in internal/ are the module's own; nothing outside it includes them.
// Components: AnimationController, ClipAnimation.
// Modules it may use, and the libraries it wraps: engine/modules.txt.
#include "engine/scene/type_info.h"

namespace fd {

// Registers the module's component classes by their scene-file names.
void register_anim_types(TypeRegistry& registry);

}  // namespace fd
