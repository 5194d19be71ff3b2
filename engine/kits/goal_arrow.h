#pragma once
// An arrow at the screen's edge pointing to the player's current goal while the goal is off screen:
// the goal is the goal MapMarker nearest to the object the minimap follows (see map_marker.h), seen
// through the camera the player sees. A goal on the screen but hidden behind something solid (the
// walls between the camera and the next room) gets the arrow over its place, pointing down at it.
// When the goal is in plain view, or there is no goal, no target or no camera, the arrow hides.
//
// The component sits on a UI element that fills its canvas; `arrow` is a child element with a
// UiRect and an Image, which this moves, turns (one of kArrowDirections pictures) and tints with the
// goal's marker colour.
#include <optional>
#include <string>

#include "engine/core/vec3.h"
#include "engine/render/camera_math.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"
#include "engine/ui/ui_rect.h"

namespace fd {

struct EdgeArrow {
  float x = 0, y = 0;  // the arrow's centre, in the screen's units from its top-left, y down
  float angle = 0;     // degrees clockwise from pointing right
};

// Where the arrow goes for a goal projected to `goal` on a screen `width` x `height`: on the ellipse
// inscribed in `inner` (the screen less the HUD's margins), in the goal's direction from its centre.
// nullopt while the goal is on the screen, at least `edge` from its sides. A goal behind the camera is
// pointed at the way it lies (behind and to the left: the left side; right behind: the bottom).
std::optional<EdgeArrow> edge_arrow(const ScreenPoint& goal, float width, float height, RectF inner,
                                    float edge = 0);

// Where the arrow goes for a goal on the screen at `goal` but out of sight: over it, pointing down,
// its tip on the goal, kept inside the ellipse inscribed in `inner`. nullopt for a point behind the
// camera.
std::optional<EdgeArrow> pin_over(const ScreenPoint& goal, float size, RectF inner);

class GoalArrow : public Component {
 public:
  static constexpr int kArrowDirections = 32;

  ObjectRef minimap;  // the object with the MinimapController whose target is the player
  ObjectRef arrow;
  // Canvas units from the screen's edges to the ellipse the arrow's centre runs on.
  float margin = 90;  // left and right
  float margin_top = 90;
  float margin_bottom = 90;
  float size = 96;    // canvas units across
  float lift = 1;     // metres above the marker's object that the arrow aims at

  // The picture name used for an arrow pointing `angle` degrees (nearest of the directions).
  static std::string picture_for(float angle);

  void late_update() override;
  void on_disable() override;
  static void describe(TypeBuilder<GoalArrow>& t);

 private:
  static constexpr float kHiddenDelay = 0.25f;  // real seconds a goal stays hidden before the pin shows

  void hide();
  // Whether a solid lies on the line from the eye to the goal's aim point (the player's own body
  // aside), short of the goal itself.
  bool hidden(Vec3 eye, Vec3 aim, ObjectId player) const;

  float hidden_for_ = 0;  // real seconds the goal has been on screen and hidden without a break
};

}  // namespace fd
