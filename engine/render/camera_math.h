#pragma once
// The maths of looking: where a camera sees from, how its picture is projected, which things can be
// seen. Pure code, no graphics API.
//
// This is the one place where the game's frame (left-handed: +x right, +y up, +z forward) meets the
// GPU's: the projection takes view space with +z ahead straight to OpenGL's clip space (whose depth
// axis also points into the screen), so no other code flips an axis.
#include "engine/core/quat.h"
#include "engine/core/vec3.h"
#include "engine/render/mat4.h"

namespace fd {

class Camera;

struct Lens {
  float fov = 60;  // vertical, degrees
  float near_clip = 0.1f, far_clip = 600;
  bool orthographic = false;
  float size = 10;  // orthographic half-height, metres
};

Lens lens_of(const Camera& camera);

// World to view space: the camera at the origin looking along +z with +y up.
Mat4 view_matrix(Vec3 position, Quat rotation);
// View space to clip space for a picture `aspect` = width / height wide. The vertical extent is fixed
// by the lens; the horizontal one follows the aspect.
Mat4 projection_matrix(const Lens& lens, float aspect);

struct ScreenPoint {
  float x = 0, y = 0;  // pixels from the top-left corner, y down
  float depth = 0;     // metres ahead of the camera along its view axis; negative: behind it
  float ndc_z = 0;     // -1 at the near plane, 1 at the far plane
};
ScreenPoint project_to_screen(const Mat4& view_projection, Vec3 world, int width, int height);

// The six planes of what a view-projection sees, for culling bounding spheres.
struct Frustum {
  Vec4 planes[6];  // (normal, offset) with normals pointing inwards
  bool sees_sphere(Vec3 centre, float radius) const;
};
Frustum frustum_of(const Mat4& view_projection);

// The sun's view for the shadow map: an orthographic box along `light_direction` that holds a
// sphere of `radius` around `centre`, with room behind it for casters up to `reach` metres away.
// The box moves in whole texels of a map `map_size` wide, so shadow edges do not crawl as the
// camera moves.
Mat4 shadow_view_projection(Vec3 light_direction, Vec3 centre, float radius, float reach, int map_size);

}  // namespace fd
