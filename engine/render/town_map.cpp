/*
 * Turns a place on the map, given as fractions, into a world point and from there into coordinates
 * of the town's picture.
 */
#include "engine/render/town_map.h"

#include <algorithm>
#include <cmath>

namespace fd {

Vec3 TownMap::world_at(float s, float t) const {
  const float h = heading * 3.14159265f / 180;
  // The map's up is the heading; its right is the heading a quarter turn clockwise (seen from above).
  const Vec3 up{std::sin(h), 0, std::cos(h)}, right{std::cos(h), 0, -std::sin(h)};
  // The floor keeps the square from collapsing or flipping. With heading 90 and view_size 60, (1,
  // 0.5) lands 30 m towards -z from the centre.
  const float across = std::max(view_size, 1e-3f);
  Vec3 p = Vec3{centre.x, 0, centre.z} + right * ((s - 0.5f) * across) + up * ((t - 0.5f) * across);
  return {p.x, 0, p.z};
}

Vec3 TownMap::town_uv(float s, float t) const {
  Vec3 p = world_at(s, t);
  // Never zero, as it divides. With area_size 400, a point 100 m along +x gives u = 0.75.
  const float size = std::max(area_size, 1e-3f);
  return {(p.x - area_centre.x) / size + 0.5f, (p.z - area_centre.z) / size + 0.5f, 0};
}

void TownMap::describe(TypeBuilder<TownMap>& t) {
  t.field("texture", &TownMap::texture)
      .field("townTexture", &TownMap::town_texture)
      .field("centre", &TownMap::centre)
      .field("heading", &TownMap::heading)
      .field("viewSize", &TownMap::view_size)
      .field("areaCentre", &TownMap::area_centre)
      .field("areaSize", &TownMap::area_size)
      .field("height", &TownMap::height)
      .field("background", &TownMap::background);
}

}  // namespace fd
