#pragma once
// A map of the town seen from straight above, cheap enough to follow someone every frame. The
// renderer draws the still scenery of a square `area_size` metres across around `area_centre` into
// `town_texture` once, and again only when the still scenery changes (a new static batch build, new
// materials) or the area does. Each frame the map moves, it cuts the part `view_size` metres across
// around `centre`, turned so that `heading` is up, out of that picture into `texture` (both render
// targets of the texture bank). Moving things (people, cars) are not on it; the minimap shows the
// ones that matter as icons over it.
//
// The town picture's rows run along +x and its columns along +z, with the world's +z at the top
// (GL's convention: texture v grows upwards), so a heading of 0 shows north up.
#include <string>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/scene/component.h"
#include "engine/scene/type_info.h"

namespace fd {

class TownMap : public Component {
 public:
  std::string texture;       // the map's picture, cut from the town's each time the map moves
  std::string town_texture;  // the whole area's picture, drawn when the still scenery changes
  Vec3 centre;               // world point at the middle of the map (only x and z count)
  float heading = 0;         // degrees; the world direction at the top of the map (0: +z, 90: +x)
  float view_size = 60;      // metres across the map
  Vec3 area_centre;          // middle of the town's picture (only x and z count)
  float area_size = 400;     // metres across the town's picture
  float height = 60;         // metres above the area's centre the town is seen from (fog counts it)
  Color background{0.35f, 0.55f, 0.3f, 1};  // grass outside the area and where nothing is drawn

  // Where the corner of the map at (s, t) (fractions of its width from the left and of its height
  // from the bottom) falls in the town's picture, as texture coordinates (u along +x, v along +z;
  // outside 0 .. 1: beyond the area). x = u, y = v.
  Vec3 town_uv(float s, float t) const;
  // The world point (y 0) under the map at (s, t), in the same fractions.
  Vec3 world_at(float s, float t) const;

  static void describe(TypeBuilder<TownMap>& t);
};

}  // namespace fd
