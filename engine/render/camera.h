#pragma once
// A view into the scene. Every active, enabled camera draws, in order of `depth` (lower first, so a
// higher one draws over it); a camera with a `target_texture` draws into that render target of the
// texture bank instead of the screen (the minimap's picture), before the screen's cameras.
//
// The camera looks along its object's forward (+z) with its up (+y); the view keeps the aspect of
// what it draws into, so a wider window sees more to the sides, never a stretched picture.
#include <string>

#include "engine/core/color.h"
#include "engine/scene/type_info.h"

namespace fd {

class World;

class Camera : public Component {
 public:
  float fov = 60;           // vertical field of view, degrees (perspective)
  float near_clip = 0.1f;   // metres; nothing nearer than this is drawn
  float far_clip = 600;     // metres; nothing farther is drawn
  float depth = 0;          // drawing order among cameras
  bool orthographic = false;
  float size = 10;          // orthographic: half the view's height, metres
  // What is behind everything: "sky" (the environment's gradient), "colour" (`background`) or
  // "depth" (keep what cameras before this one drew; draw over it).
  std::string clear = "sky";
  Color background{0.5f, 0.7f, 0.9f, 1};
  // Name of a render target in the renderer's texture bank; empty: the screen.
  std::string target_texture;

  static void describe(TypeBuilder<Camera>& t);
};

// The camera whose picture the player sees: of the active, enabled cameras that draw to the screen,
// the last one drawn (highest depth; the later one in scene order on a tie). Null if none.
Camera* current_camera(const World& world);

}  // namespace fd
