#pragma once
// The interface as it is on screen at one moment: every element under an enabled canvas, in drawing
// order, with its rect in window pixels and what its canvas groups make of it; and hit testing over
// that. It is rebuilt whenever it is needed (the interface is small), so it always reflects the
// objects as they are now. Pointers in it are valid until objects are destroyed at the end of the frame.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/ui_rect.h"

namespace fd {

class World;
class SceneObject;
class Image;
class Label;
class Button;
class Slider;

struct UiNode {
  SceneObject* object = nullptr;
  int parent = -1;       // index of the parent's node; -1 for a canvas
  RectF rect;            // window pixels, origin top-left
  float sx = 1, sy = 1;  // window pixels per canvas unit here (canvas scale times the objects' scales)
  float alpha = 1;       // product of the canvas groups at and above
  bool interactable = true;  // no canvas group at or above forbids interaction
  bool blocks = true;        // no canvas group at or above lets touches through
  // Its enabled interface components (null when absent or disabled).
  Image* image = nullptr;
  Label* label = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;

  // Whether the node takes touches over its rect (a picture or text that is a touch target).
  bool touch_target() const;
};

struct UiLayout {
  int width = 0, height = 0;  // window pixels
  std::vector<UiNode> nodes;  // drawing order: canvases by sort order, each tree parent first

  // Index of the object's node, or -1 if it is not on screen.
  int find(ObjectId id) const;
};

// Lays out every enabled canvas of the world for a window of width x height pixels. Sliders move
// their fill and handle anchors to their values on the way.
UiLayout layout_ui(const World& world, int width, int height);

struct UiHit {
  ObjectId target;   // the top-most touch target under the point: the interface takes that touch
  ObjectId control;  // the interactable Button or Slider at or above the target that acts on it
  int target_node = -1, control_node = -1;
};

// What a touch at (x, y) window pixels reaches. Only the top-most touch target counts: a control
// under it, or one that is not interactable, gets nothing.
UiHit hit_test(const UiLayout& layout, float x, float y);

}  // namespace fd
