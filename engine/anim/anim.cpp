/*
 * Makes AnimationController and ClipAnimation known to a type registry, each under its class name.
 */
#include "engine/anim/anim.h"

#include "engine/anim/animation_controller.h"
#include "engine/anim/clip_animation.h"

namespace fd {

void register_anim_types(TypeRegistry& registry) {
  registry.add<AnimationController>("AnimationController");
  registry.add<ClipAnimation>("ClipAnimation");
}

}  // namespace fd
