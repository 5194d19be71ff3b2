#pragma once
// The minimap, on the map canvas: a round top-down view around the followed object, `viewSize`
// metres across, turned so that the top of the map is the target's forward (or world +z when
// rotateWithTarget is false). The view is cut each frame out of one picture of the whole town
// (a TownMap: the still scenery of the square `townSize` metres across around `townCentre`, drawn
// again only when the scenery changes), so following someone costs a few thousand pixels rather
// than drawing the town again. Moving things are not on it; the member's dot and the marker icons
// are the interface's, over it. With a `camera` given, that camera draws the view live instead
// (every few frames, moving things included), as it hangs `height` metres above the target.
//
// The picture goes into a render target that `mapImage` shows; a round bezel over the image hides
// the square's corners. Every enabled MapMarker gets an icon, a child of the map image placed by
// its anchors, so the icons follow the map whatever size it is laid out at; a marker beyond the
// map's rim sits on the rim (or hides, with clampToRim false).
//
// The target can change at any time (the game sets `MinimapController.target`); without a target
// the map stays where it is and no icon shows.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/refs.h"
#include "engine/scene/type_info.h"
#include "engine/ui/image.h"

namespace fd {

class Camera;
class MapMarker;
class TownMap;

class MinimapController : public Component {
 public:
  ObjectRef target;
  ObjectRef camera;  // an object with a Camera to drive live; null: the view comes from the town map
  float height = 60;      // metres above the target (and above the town, for the town map)
  float view_size = 60;   // metres across the map
  bool rotate_with_target = true;
  Ref<Image> map_image;   // shows the view; the marker icons become its children
  int resolution = 256;   // render target pixels along a side
  bool round_frame = true;
  Color frame_color{0.12f, 0.14f, 0.18f, 0.92f};
  bool clamp_to_rim = true;
  Vec3 town_centre;          // middle of the town's picture (x and z)
  float town_size = 300;     // metres across the town's picture
  int town_resolution = 2048;  // its pixels along a side

  // Where a world point falls on the map for the target as it is now: x, y as fractions of the map
  // image's rect from its top-left (0.5, 0.5 is the target), z = distance from the centre in map
  // radii (over 1: beyond the rim). Needs a target.
  Vec3 map_point(Vec3 world_position) const;
  // The icon drawn for a marker, or null if it has none yet.
  SceneObject* icon_of(const MapMarker& marker) const;
  // The camera the map is drawn with live, when one is given (null otherwise).
  Camera* map_camera() const;
  // The town map the view is cut from (null with a camera, and before creation).
  TownMap* town_map() const;
  // Name of the render target in the texture bank; empty without an interface.
  const std::string& texture_name() const { return texture_name_; }

  void on_create() override;
  void late_update() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  static void describe(TypeBuilder<MinimapController>& t);

 private:
  struct Icon {
    ComponentId marker;
    ObjectId object;
  };
  void make_town_map();
  void make_pictures();
  void place_view(const SceneObject& followed);
  void place_icons();
  SceneObject& icon_for(MapMarker& marker, SceneObject& map);
  void hide_icons();

  ObjectId own_map_;
  std::string texture_name_;
  std::vector<Icon> icons_;
};

}  // namespace fd
