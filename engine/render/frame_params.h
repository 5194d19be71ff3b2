#pragma once
// What the passes of one frame share: the view being drawn, the light, and the running counts.
// Internal to engine/render.
#include <cstdint>

#include "engine/core/color.h"
#include "engine/render/camera_math.h"
#include "engine/render/internal/draw_groups.h"

namespace fd {

// An authored (sRGB) colour in linear light, where lighting adds and multiplies.
Vec3 linear_rgb(const Color& srgb);

struct ViewParams {
  Mat4 view_projection;
  Mat4 inverse_view_projection;
  Vec3 eye;
  Frustum frustum;
  LodView lod;
  int width = 0, height = 0;  // pixels of the target
  Vec3 cut_focus;             // the camera's see-through cutaway (camera.h); radius 0: none
  float cut_radius = 0;
};

// Linear colours, already multiplied by their intensities.
struct LightingParams {
  Vec3 to_sun{0, 1, 0};  // unit, pointing at the sun
  Vec3 sun_colour;       // zero without a sun
  Vec3 sky_ambient, ground_ambient;
  Vec3 sky_top, sky_horizon;  // the horizon is also the fog's colour
  float fog_density = 0, fog_start = 0;
  bool shadows = false;
  Mat4 light_matrix;  // world to the shadow map's clip space
  float shadow_strength = 0;
  float shadow_texel = 0;     // one texel of the map in its texture coordinates
  float shadow_normal_offset = 0;  // metres along the normal that lookups start from
  unsigned shadow_texture = 0;
};

// A material as the lit shader takes it (linear colours).
struct MaterialUniforms {
  Vec3 colour;
  float alpha = 1;
  int pattern = 0;
  Vec3 pattern_colour;
  float pattern_scale = 1;
  float emissive = 0, metal = 0, rough = 1;
};

struct RenderStats {
  int draw_calls = 0;
  int triangles = 0;
  int static_batches = 0;    // built in the last batch build
  int static_renderers = 0;  // merged into them
  int dynamic_objects = 0;   // drawn one by one (instanced) this frame
  int cameras = 0;
  bool still = false;  // the 3D view was kept from the frame before, only the UI drawn again
  void reset_frame() {
    draw_calls = triangles = dynamic_objects = cameras = 0;
    still = false;
  }
};

}  // namespace fd
