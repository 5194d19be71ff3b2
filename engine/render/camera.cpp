/*
 * Registers the camera's fields under their text names, where near_clip and far_clip become "near"
 * and "far", and picks the screen camera that ends up on top.
 */
#include "engine/render/camera.h"

#include "engine/scene/world.h"

namespace fd {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fov", &Camera::fov)
      .field("near", &Camera::near_clip)
      .field("far", &Camera::far_clip)
      .field("depth", &Camera::depth)
      .field("orthographic", &Camera::orthographic)
      .field("size", &Camera::size)
      .field("clear", &Camera::clear)
      .field("background", &Camera::background)
      .field("target_texture", &Camera::target_texture);
}

Camera* current_camera(const World& world) {
  Camera* best = nullptr;
  for (Camera* c : world.find_all<Camera>()) {
    if (!c->enabled() || !c->target_texture.empty()) continue;
    // With depths 0, 1, 1 the third wins, since >= lets a later equal replace an earlier one.
    if (!best || c->depth >= best->depth) best = c;
  }
  return best;
}

}  // namespace fd
