// The town map's two pictures (town_map.h): the still scenery from straight above into the town's
// picture when it changes, and the map's turned square cut out of it when the map moves.
#include "engine/render/internal/town_map_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/camera_math.h"
#include "engine/render/internal/renderer_gpu.h"
#include "engine/render/town_map.h"

namespace fd {
namespace {

// One triangle covering the target; the town coordinates are affine across the map, so the
// vertex shader extrapolates them from the map's corners like any other attribute.
const char* const kCutVertex = R"(
uniform vec2 u_origin;   // town coordinates of the map's bottom-left corner
uniform vec2 u_along_s;  // their change from the left edge to the right one
uniform vec2 u_along_t;  // and from the bottom edge to the top one
out vec2 v_town;
void main() {
  vec2 st = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_town = u_origin + st.x * u_along_s + st.y * u_along_t;
  gl_Position = vec4(st * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The town's picture holds the colours the scene pass wrote: copied as they are, the map looks as
// a camera drawing the same place would have.
const char* const kCutFragment = R"(
uniform sampler2D u_town;
uniform vec4 u_background;
in vec2 v_town;
out vec4 o_colour;
void main() {
  bool outside = any(lessThan(v_town, vec2(0.0))) || any(greaterThan(v_town, vec2(1.0)));
  o_colour = outside ? u_background : vec4(texture(u_town, v_town).rgb, 1.0);
}
)";

}  // namespace

TownMapPass::TownMapPass() : program_("town map", kCutVertex, kCutFragment) {}

void TownMapPass::destroy() {
  program_.destroy();
  drawn_.clear();
}

TownMapPass::Drawn& TownMapPass::state_of(ComponentId map) {
  for (Drawn& d : drawn_) {
    if (d.map == map) return d;
  }
  drawn_.push_back({});
  drawn_.back().map = map;
  return drawn_.back();
}

bool TownMapPass::town_due(const Drawn& d, const TownMap& map, uint32_t build, uint32_t materials, unsigned fbo) {
  return !d.town_valid || d.build != build || d.materials != materials || d.town_fbo != fbo ||
         d.area_centre != map.area_centre || d.area_size != map.area_size || d.height != map.height ||
         d.background != map.background;
}

bool TownMapPass::cut_due(const Drawn& d, const TownMap& map, unsigned fbo) {
  return !d.cut_valid || d.cut_from != d.town_drawings || d.cut_fbo != fbo || d.centre.x != map.centre.x ||
         d.centre.z != map.centre.z || d.heading != map.heading || d.view_size != map.view_size;
}

void TownMapPass::note_town(Drawn& d, const TownMap& map, uint32_t build, uint32_t materials, unsigned fbo) {
  d.town_valid = true;
  d.build = build;
  d.materials = materials;
  d.town_fbo = fbo;
  d.area_centre = map.area_centre;
  d.area_size = map.area_size;
  d.height = map.height;
  d.background = map.background;
  ++d.town_drawings;
}

void TownMapPass::note_cut(Drawn& d, const TownMap& map, unsigned fbo) {
  d.cut_valid = true;
  d.cut_from = d.town_drawings;
  d.cut_fbo = fbo;
  d.centre = map.centre;
  d.heading = map.heading;
  d.view_size = map.view_size;
}

Status TownMapPass::cut(const TownMap& map, unsigned town, int width, int height) {
  if (Status s = program_.begin(width, height, town); !s) return s;
  Vec3 origin = map.town_uv(0, 0), right = map.town_uv(1, 0), top = map.town_uv(0, 1);
  ShaderProgram& p = program_.program();
  p.set("u_town", 0);
  p.set("u_origin", origin.x, origin.y);
  p.set("u_along_s", right.x - origin.x, right.y - origin.y);
  p.set("u_along_t", top.x - origin.x, top.y - origin.y);
  p.set("u_background", map.background);
  program_.draw();  // and the town's picture may be drawn into again
  return Status::ok();
}

void Renderer::Gpu::draw_town_maps(TextureBank* bank, const LightingParams& light, uint32_t identity, int interval,
                                   RenderStats& stats) {
  if (frame.town_maps.empty() || !ready_3d) return;
  for (const TownMap* map : frame.town_maps) {
    TextureId town_id = bank ? bank->find(map->town_texture) : 0;
    TextureId cut_id = bank ? bank->find(map->texture) : 0;
    const GpuTextures::Target* town = town_id ? textures.target(*bank, town_id) : nullptr;
    if (!town) {
      map->report_problem("no render target named '" + map->town_texture + "' for the town's picture");
      continue;
    }
    unsigned town_fbo = town->framebuffer;
    int town_w = town->width, town_h = town->height;
    const GpuTextures::Target* into = cut_id ? textures.target(*bank, cut_id) : nullptr;
    if (!into) {
      map->report_problem("no render target named '" + map->texture + "' for the map's picture");
      continue;
    }
    unsigned cut_fbo = into->framebuffer;
    int cut_w = into->width, cut_h = into->height;
    TownMapPass::Drawn& d = town_maps.state_of(map->id());

    if (TownMapPass::town_due(d, *map, build, materials_version, town_fbo)) {
      // Straight down from above the area's centre, the world's +z at the top of the picture.
      Lens lens;
      lens.orthographic = true;
      lens.size = std::max(map->area_size, 1.0f) * 0.5f;
      lens.near_clip = 0.1f;
      lens.far_clip = std::max(map->height, 1.0f) * 2 + 10;
      Vec3 eye = Vec3{map->area_centre.x, map->area_centre.y + map->height, map->area_centre.z};
      ViewParams view;
      view.view_projection =
          projection_matrix(lens, float(town_w) / float(town_h)) * view_matrix(eye, Quat::euler(90, 0, 0));
      view.inverse_view_projection = inverse(view.view_projection);
      view.eye = eye;
      view.frustum = frustum_of(view.view_projection);
      view.width = town_w;
      view.height = town_h;
      view.lod.eye = eye;
      view.lod.orthographic = true;
      view.lod.pixels_per_metre = float(town_h) / (2 * lens.size);
      std::vector<const GpuBatch*> merged;
      size_t first = groups.size();
      plan_statics(view, merged);
      instances.upload();
      // Sunlit and fogged as the view, without the shadow map: it holds only the player's
      // surroundings, and only as they are now.
      LightingParams plain = light;
      plain.shadows = false;
      plain.shadow_strength = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, town_fbo);
      glViewport(0, 0, town_w, town_h);
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      glClearColor(map->background.r, map->background.g, map->background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      FlushPacer pacer(triangles_per_flush);
      scene.draw(view, plain, merged, groups.data() + first, groups.size() - first, meshes, instances, identity,
                 materials, pacer, stats);
      groups.resize(first);
      TownMapPass::note_town(d, *map, build, materials_version, town_fbo);
    }
    // A new cut is cheap, but it has the interface draw the map's tiles again too: the map moves
    // on as often as a camera's picture would (a new town at once).
    bool town_new = d.cut_from != d.town_drawings || !d.cut_valid;
    if (TownMapPass::cut_due(d, *map, cut_fbo) && (picture_due(cut_fbo, interval) || town_new)) {
      glBindFramebuffer(GL_FRAMEBUFFER, cut_fbo);
      if (Status s = town_maps.cut(*map, textures.texture(*bank, town_id), cut_w, cut_h); !s) {
        map->report_problem("the map cannot be drawn: " + s.message());
        continue;
      }
      TownMapPass::note_cut(d, *map, cut_fbo);
      ++pictures_drawn_count;
    }
  }
}

}  // namespace fd
