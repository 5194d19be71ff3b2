#pragma once
// A view into the scene. Every active, enabled camera draws, in order of `depth` (lower first, so a
// higher one draws over it); a camera with a `target_texture` draws into that render target of the
// texture bank instead of the screen (the minimap's picture), before the screen's cameras.
//
// The camera looks along its object's forward (+z) with its up (+y); the view keeps the aspect of
// what it draws into, so a wider window sees more to the sides, never a stretched picture.
#include <string>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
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
  // See-through cutaway: while `cutaway_radius` > 0, the scenery (static renderers) between this
  // camera and `cutaway_focus` (a world point, say the middle of the member it follows) is not
  // drawn within a cone round that line, `cutaway_radius` metres wide at the focus; the rim of the
  // cone is stippled, so walls and roofs open softly instead of with a hard edge. Moving things
  // (people, doors, cars) are always drawn.
  Vec3 cutaway_focus;
  float cutaway_radius = 0;

  static void describe(TypeBuilder<Camera>& t);
};

// The camera whose picture the player sees: of the active, enabled cameras that draw to the screen,
// the last one drawn (highest depth; the later one in scene order on a tie). Null if none.
Camera* current_camera(const World& world);

// The cone the cutaway opens: from the eye (kEyeRadius wide there) to kFocusMargin metres short of
// the focus (radius wide there); its outer kSoftRim share of the radius is the stippled rim. Faces
// that look up and lie below kFloorsBelow metres above the focus (floors, the ground, table tops)
// are never opened: they lie under the member, not between.
struct Cutaway {
  static constexpr float kEyeRadius = 1.0f;    // m
  static constexpr float kFocusMargin = 0.05f;  // m short of the focus the cone ends
  static constexpr float kSoftRim = 0.3f;
  static constexpr float kFloorsBelow = 0.9f;  // m above the focus
  Vec3 eye, focus;
  float radius = 0;  // m at the focus; 0: no cutaway
};
// Whether scenery at `point` falls in the cone's clear core, where nothing of it is drawn. The lit
// shader's cut (scene_pass.cpp) is this test, plus the stippled rim around it and the floors it keeps.
bool cut_away(const Cutaway& cut, Vec3 point);

}  // namespace fd
