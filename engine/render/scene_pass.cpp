/*
 * Draws the lit colour picture of the world into whichever framebuffer the caller has bound. One
 * vertex source and one fragment source become four programs, picked by two independent choices:
 * pattern and highlight code, and the see-through cutaway. For each frame, draw loads the frame's
 * uniforms into the programs it may use, sets the depth and culling state, then goes through the
 * instanced groups and merged batches, changing program or material only when it must. It keeps
 * the order of the merged list it is given, so order_batches has to run on that list beforehand to
 * have any effect.
 */
#include "engine/render/internal/scene_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace fd {

// Outside the unnamed namespace because the shadow pass builds its program from this source too,
// without CHEAP and with only u_view_projection set. Slots 3 to 10 are per-instance values: four
// columns of the model matrix, three of the normal matrix, then the pattern's scale. The slot
// numbers are a contract with the code that lays out the vertex attributes.
const char* const kInstancedVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_pattern;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec3 i_pattern_scale;
uniform mat4 u_view_projection;
// The shadow map's view, and how far along the normal its lookups start (against self-shadowing).
uniform mat4 u_light_matrix;
uniform float u_shadow_normal_offset;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_pattern;
out vec3 v_light;  // this point in the shadow map: texture coordinates and depth, 0..1
#ifdef CHEAP
// Lit once a vertex: the sun's wrapped diffuse term and the hemisphere's ambient light. The meshes
// are faceted (a normal per face) or finely rounded, so the picture looks the same as lit per pixel.
uniform vec3 u_to_sun;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
out vec3 v_ambient;
out float v_facing;
#endif
void main() {
  vec4 world = mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_position, 1.0);
  v_world = world.xyz;
  v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
  v_pattern = a_pattern * i_pattern_scale;
  // The sun's projection is orthographic, so this interpolates exactly across a triangle.
  vec4 light = u_light_matrix * vec4(world.xyz + normalize(v_normal) * u_shadow_normal_offset, 1.0);
  v_light = light.xyz * 0.5 + 0.5;
#ifdef CHEAP
  vec3 n = normalize(v_normal);
  v_facing = dot(n, u_to_sun);
  v_ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
#endif
  gl_Position = u_view_projection * world;
}
)";

namespace {

// CHEAP has to be defined for both stages or for neither, because it adds v_ambient and v_facing
// to the interface between them. Without FANCY, pattern_mask returns 0 and the highlight is left
// out. The cutaway's rim is stippled: halfway to a focus with radius 3, r is mix(1, 3, 0.5) = 2
// and the rim starts at 1.4, so a point 1.7 from the axis has edge 0.5 and is discarded in 8 of
// every 16 pixels. Sunlight is looked up only where facing is above -0.2, since the diffuse term
// is 0 below that.
const char* const kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_pattern;
in vec3 v_light;
#ifdef CHEAP
in vec3 v_ambient;
in float v_facing;
#endif
out vec4 o_colour;

uniform vec3 u_eye;
uniform vec4 u_colour;
uniform int u_pattern;  // 0 none, 1 stripes, 2 checks, 3 dots
uniform vec3 u_pattern_colour;
uniform float u_pattern_scale;
uniform float u_emissive;
uniform float u_metal;
uniform float u_rough;

uniform vec3 u_to_sun;
uniform vec3 u_sun_colour;
uniform vec3 u_sky_ambient;
uniform vec3 u_ground_ambient;
uniform vec3 u_fog_colour;
uniform float u_fog_density;
uniform float u_fog_start;

#ifdef CUTAWAY
// The camera's see-through cutaway (camera.h, cut_away): the focus, and the cone's radius there.
uniform vec3 u_cut_focus;
uniform float u_cut_radius;
const float kCutEyeRadius = 1.0;
const float kCutFocusMargin = 0.05;
const float kCutFloorsBelow = 0.9;
const float kCutSoftRim = 0.3;
// An ordered 4 x 4 threshold in [0, 1) per pixel: the rim's stipple.
float stipple(vec2 pixel) {
  ivec2 p = ivec2(mod(pixel, 4.0));
  int bayer[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
  return (float(bayer[p.y * 4 + p.x]) + 0.5) / 16.0;
}
void cut_away(vec3 n) {
  // Floors, the ground and table tops below the head stay: they are under the member, not between.
  if (n.y > 0.7 && v_world.y < u_cut_focus.y + kCutFloorsBelow) return;
  vec3 line = u_cut_focus - u_eye;
  float len = length(line);
  vec3 dir = line / max(len, 1e-4);
  vec3 p = v_world - u_eye;
  float along = dot(p, dir);
  if (along <= 0.0 || along >= len - kCutFocusMargin) return;
  float r = mix(kCutEyeRadius, u_cut_radius, along / len);
  float edge = (length(p - dir * along) - r * (1.0 - kCutSoftRim)) / (r * kCutSoftRim);
  if (edge < stipple(gl_FragCoord.xy)) discard;
}
#endif

uniform int u_shadows;
uniform float u_shadow_strength;
uniform float u_shadow_texel;
uniform sampler2DShadow u_shadow_map;

// 1 on the pattern's marks, 0 on the base colour, edges smoothed over about a pixel. Checks and dots
// are drawn in the plane of the surface: the pattern coordinate that does not change across it (the
// surface's facing in its object's frame, read off the screen-space derivatives) is dropped.
float square_wave(float x, float w) {  // +1 / -1 alternating at each whole number
  float t = abs(fract((x + 0.5) * 0.5) - 0.5) * 2.0;  // 0..1 triangle wave of period 2
  return clamp((t - 0.5) / max(w, 1e-4), -1.0, 1.0);
}
float pattern_mask(vec3 p) {
#ifndef FANCY
  return 0.0;
#endif
  if (u_pattern == 0) return 0.0;
  vec3 q = p * u_pattern_scale;
  vec3 facing = abs(cross(dFdx(q), dFdy(q)));
  bool flat_y = facing.y > facing.x && facing.y > facing.z;
  vec2 uv = facing.x > facing.y && facing.x > facing.z ? q.zy : (flat_y ? q.xz : q.xy);
  if (u_pattern == 1) {
    // Bands across the object's up axis; a face that looks straight up or down keeps the base colour.
    if (flat_y) return 0.0;
    return square_wave(q.y, fwidth(q.y)) * 0.5 + 0.5;
  }
  if (u_pattern == 2) {
    vec2 w = fwidth(uv);
    return square_wave(uv.x, w.x) * square_wave(uv.y, w.y) * 0.5 + 0.5;
  }
  float d = length(fract(uv) - 0.5);
  float w = max(fwidth(d), 1e-4);
  return 1.0 - smoothstep(0.3 - w, 0.3 + w, d);
}

// Share of sunlight that reaches this point (filtered comparisons with the shadow map), faded out
// towards the edge of the map so shadows end softly instead of at a line.
float sunlight() {
  if (u_shadows == 0) return 1.0;
  vec3 p = v_light;
  vec2 edge = abs(p.xy - 0.5) * 2.0;
  float reach = 1.0 - smoothstep(0.85, 1.0, max(edge.x, edge.y));
  if (reach <= 0.0 || p.z >= 1.0) return 1.0;
#ifdef CHEAP
  // One filtered lookup: the map's linear filter still blends four depth tests.
  return mix(1.0, texture(u_shadow_map, p), reach);
#endif
  // Four filtered lookups a texel and a half apart cover a 4 x 4 texel footprint.
  vec2 d = vec2(u_shadow_texel * 0.75);
  float lit = texture(u_shadow_map, vec3(p.xy + vec2(-d.x, -d.y), p.z)) +
              texture(u_shadow_map, vec3(p.xy + vec2(d.x, -d.y), p.z)) +
              texture(u_shadow_map, vec3(p.xy + vec2(-d.x, d.y), p.z)) +
              texture(u_shadow_map, vec3(p.xy + vec2(d.x, d.y), p.z));
  lit *= 0.25;
  return mix(1.0, lit, reach);
}

void main() {
#ifdef CUTAWAY
  cut_away(normalize(v_normal));
#endif
  vec3 base = mix(u_colour.rgb, u_pattern_colour, pattern_mask(v_pattern));

  // Light wraps a little past the terminator: round shapes read soft and friendly, not harsh.
#ifdef CHEAP
  float facing = v_facing;
  vec3 ambient = v_ambient;
#else
  vec3 n = normalize(v_normal);
  float facing = dot(n, u_to_sun);
  vec3 ambient = mix(u_ground_ambient, u_sky_ambient, n.y * 0.5 + 0.5);
#endif
  float diffuse = clamp((facing + 0.2) / 1.2, 0.0, 1.0);
  float sun = facing > -0.2 ? sunlight() : 0.0;
  float shade = mix(1.0, sun, u_shadow_strength);

  vec3 colour = base * (ambient + u_sun_colour * diffuse * shade) * (1.0 - 0.5 * u_metal);
  // A soft highlight whose tint goes from white (plastic) to the surface's colour (metal); chalky
  // surfaces skip it.
#ifdef FANCY
  if (u_rough < 0.99) {
#ifdef CHEAP
    vec3 n = normalize(v_normal);
#endif
    float shininess = mix(96.0, 4.0, u_rough);
    vec3 h = normalize(u_to_sun + normalize(u_eye - v_world));
    float glint = pow(max(dot(n, h), 0.0), shininess) * (1.0 - u_rough * 0.85) * step(0.0, facing);
    colour += mix(vec3(0.04), base, u_metal) * u_sun_colour * glint * shade * 2.0;
  }
#endif
  colour += base * u_emissive;

  colour = apply_fog(colour, u_fog_colour, distance(u_eye, v_world), u_fog_density / (1.0 + u_emissive),
                     u_fog_start);
  o_colour = vec4(linear_to_srgb(colour), u_colour.a);
}
)";

}  // namespace

namespace {
// Thinner than this, in metres, a batch is a layer on the ground (a road, a floor, a rug) rather
// than something standing.
constexpr float kLayer = 0.25f;
// Only the height of the bounds counts, not the footprint: a floor 50 m wide and 0.1 m thick is a
// layer, a box 0.3 m tall is not.
bool is_layer(const GpuBatch& b) { return b.bounds_max.y - b.bounds_min.y < kLayer; }
}  // namespace

// Sorts in place so that what is likely to hide other things is drawn first: standing batches from
// near to far, then layers from the highest top down, since an upper layer covers the ones beneath
// it.
void order_batches(std::vector<const GpuBatch*>& merged, Vec3 eye) {
  auto key = [&](const GpuBatch* b) {
    bool layer = is_layer(*b);
    // False sorts before true, so standing batches lead. Their middle value is a constant 0, which
    // leaves the distance to decide: (false, 0, 5) comes before (false, 0, 12). A rug with its top
    // at 0.1 gives (true, -0.1, ...) and comes before a floor at 0, (true, 0, ...), however near
    // the floor is. Distance only breaks ties between layers of equal height.
    return std::make_tuple(layer, layer ? -b->bounds_max.y : 0.0f, distance_to_box(eye, b->bounds_min, b->bounds_max));
  };
  // Stable, so batches with equal keys keep the order they came in, and an unchanged list and eye
  // give the same draw order each frame.
  std::stable_sort(merged.begin(), merged.end(), [&](const GpuBatch* a, const GpuBatch* b) { return key(a) < key(b); });
}

// Builds the four programs and stops at the first that fails, returning its error; the ones after
// it are then not built.
Status ScenePass::init(bool cheap) {
  // Software GL runs every branch of a shader, taken or not: most materials (plain, matt) get a
  // program without the pattern and highlight code.
  std::string defines = cheap ? "#define CHEAP\n" : "";
  // All four programs share this vertex source. The CHEAP define goes in here and into the
  // fragment source below, so that the two stages agree on their inputs and outputs.
  std::string vertex = defines + kInstancedVertexShader;
  // The cutaway's discard would cost every draw its early depth test: scenery under a cutaway gets
  // programs of its own.
  std::string plain = defines + kShaderColourFunctions + kLitFragment;
  // The defines are put in front because the preprocessor must meet them before the #ifdef lines
  // that test them.
  std::string fancy = "#define FANCY\n" + plain;
  std::string cut = "#define CUTAWAY\n" + plain;
  std::string cut_fancy = "#define CUTAWAY\n" + fancy;
  // The position in programs_ has a meaning that draw computes with: add 1 for patterns and
  // highlights, add 2 for the cutaway. Building them in another order would give materials the
  // wrong program.
  if (Status s = programs_[0].build("lit", vertex.c_str(), plain.c_str()); !s) return s;
  if (Status s = programs_[1].build("lit (patterns, highlights)", vertex.c_str(), fancy.c_str()); !s) return s;
  if (Status s = programs_[2].build("lit, cut away", vertex.c_str(), cut.c_str()); !s) return s;
  return programs_[3].build("lit (patterns, highlights), cut away", vertex.c_str(), cut_fancy.c_str());
}

void ScenePass::destroy() {
  for (ShaderProgram& p : programs_) p.destroy();
}

bool ScenePass::fancy(const MaterialUniforms& m) { return m.pattern != 0 || m.rough < 0.99f; }

// Uniform values belong to one program, so a material loaded into one is unknown to the others.
// draw has the program in use before it calls this.
void ScenePass::set_material(ShaderProgram& program, const MaterialUniforms& m) {
  program.set("u_colour", Color{m.colour.x, m.colour.y, m.colour.z, m.alpha});
  program.set("u_pattern", m.pattern);
  program.set("u_pattern_colour", m.pattern_colour);
  program.set("u_pattern_scale", m.pattern_scale);
  program.set("u_emissive", m.emissive);
  program.set("u_metal", m.metal);
  program.set("u_rough", m.rough);
}

// Loads what stays the same for the whole frame. It has to be called once for every program the
// frame may draw with, and it leaves that program in use, which draw relies on.
void ScenePass::set_frame(ShaderProgram& program, const ViewParams& view, const LightingParams& light) {
  program.use();
  program.set("u_view_projection", view.view_projection);
  program.set("u_eye", view.eye);
  program.set("u_to_sun", light.to_sun);
  program.set("u_sun_colour", light.sun_colour);
  program.set("u_sky_ambient", light.sky_ambient);
  program.set("u_ground_ambient", light.ground_ambient);
  // The fog takes the colour that the sky pass uses at its horizon, so distant things fade into
  // the sky behind them.
  program.set("u_fog_colour", light.sky_horizon);
  program.set("u_fog_density", light.fog_density);
  program.set("u_fog_start", light.fog_start);
  program.set("u_shadows", light.shadows ? 1 : 0);
  program.set("u_light_matrix", light.light_matrix);
  // The shader's shade is mix(1, sun, strength). Strength 0 makes it 1 everywhere, even on faces
  // turned away from the sun, where sun is 0. With strength 0.6 a fully shadowed point keeps 0.4
  // of its direct light.
  program.set("u_shadow_strength", light.shadows ? light.shadow_strength : 0.0f);
  program.set("u_shadow_texel", light.shadow_texel);
  program.set("u_shadow_normal_offset", light.shadow_normal_offset);
  // Texture unit 0, where draw binds the shadow map.
  program.set("u_shadow_map", 0);
}

// For programs 2 and 3 only: the other two are built without CUTAWAY and do not declare these
// uniforms.
void ScenePass::set_cutaway(ShaderProgram& program, const ViewParams& view) {
  program.use();
  program.set("u_cut_focus", view.cut_focus);
  program.set("u_cut_radius", view.cut_radius);
}

// The caller binds the framebuffer and sets the viewport first. The groups must come with all
// planes at the end, and their material numbers must be valid indices into `materials`. The counts
// are added to `stats`, not reset.
void ScenePass::draw(const ViewParams& view, const LightingParams& light, const std::vector<const GpuBatch*>& merged,
                     const DrawGroup* groups, size_t group_count, const std::vector<GpuMesh>& meshes, const InstanceBuffer& instances, uint32_t identity_instance,
                     const std::vector<MaterialUniforms>& materials, FlushPacer& pacer, RenderStats& stats) {
  // A radius of 0 turns the cutaway off. Programs 2 and 3 then get no frame values, and none are
  // needed: both places that choose a material combine their test with this flag.
  const bool cutaway = view.cut_radius > 0;
  if (cutaway) {
    for (int i : {2, 3}) {
      set_frame(programs_[i], view, light);
      set_cutaway(programs_[i], view);
    }
  }
  // Program 0 comes last on purpose: set_frame leaves its program in use, and bound_program starts
  // at 0 to match. Swapping these two lines would send the first plain material's draws through
  // program 1.
  set_frame(programs_[1], view, light);
  set_frame(programs_[0], view, light);
  int bound_program = 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, light.shadow_texture);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The shader writes the material's alpha into the target, but with blending off it does not make
  // a surface see-through.
  glDisable(GL_BLEND);

  // No slot is -1, so the first call of use_material always loads its material.
  int bound_material = -1;
  bool bound_cut = false;
  auto use_material = [&](int slot, bool cut) {
    // The cut flag is compared as well as the slot: the same material with and without the cutaway
    // lives in two programs, each with its own uniforms.
    if (slot == bound_material && cut == bound_cut) return;
    const MaterialUniforms& m = materials[size_t(slot)];
    // A striped material within the cutaway's reach gives 1 + 2 = 3, a plain matt one outside it
    // gives 0.
    int program = (fancy(m) ? 1 : 0) + (cut ? 2 : 0);
    if (program != bound_program) programs_[size_t(program)].use();
    bound_program = program;
    set_material(programs_[size_t(program)], m);
    bound_material = slot;
    bound_cut = cut;
  };
  // Only scenery within reach of the cutaway's cone pays for it.
  const float cut_reach = cutaway ? distance(view.eye, view.cut_focus) + view.cut_radius : 0;
  auto draw_group = [&](const DrawGroup& g) {
    // Groups bring their own see_through flag, while merged batches are tested by distance in
    // draw_batch.
    use_material(g.material, cutaway && g.see_through);
    // Our triangles run clockwise seen from outside (mesh_data.h); a mirrored object's run the other way.
    glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    const GpuMesh& mesh = gpu_mesh(meshes, g.mesh, g.lod);
    mesh.draw(instances, g.first, g.count);
    ++stats.draw_calls;
    // Counted per instance: a mesh of 36 indices drawn 50 times adds 12 * 50 = 600.
    stats.triangles += int(mesh.index_count() / 3 * g.count);
    pacer.drew(uint64_t(mesh.index_count() / 3) * g.count);
  };
  auto draw_batch = [&](const GpuBatch& b) {
    // With the focus 10 from the eye and a radius of 3 the reach is 13: a batch whose box starts
    // 12 away gets a cutaway program, one that starts at 14 keeps its early depth test.
    use_material(b.material, cutaway && distance_to_box(view.eye, b.bounds_min, b.bounds_max) < cut_reach);
    glFrontFace(GL_CW);
    const GpuMesh& mesh = b.mesh;
    // The vertex shader takes its model matrix from instance attributes, so even a single merged
    // mesh needs an instance record; it is drawn as one instance with the record at
    // identity_instance.
    mesh.draw(instances, identity_instance, 1);
    ++stats.draw_calls;
    stats.triangles += int(mesh.index_count() / 3);
    pacer.drew(mesh.index_count() / 3);
  };
  // Near things first (the instanced groups, near to far), then the merged far cells and the
  // ground's merged layers, then the planes: what is hidden behind something already drawn costs no
  // shading. (Interleaving groups and cells by distance shaded more: a group is as near as its
  // nearest member, and a cell around the eye is at no distance at all.)
  size_t planes = size_t(std::find_if(groups, groups + group_count, [](const DrawGroup& g) { return g.plane; }) - groups);
  // `planes` is the index of the first plane group, or group_count if there is none, in which case
  // the last loop does nothing. A group that is not a plane but stands after the first one is
  // still drawn, only late.
  for (size_t i = 0; i < planes; ++i) draw_group(groups[i]);
  for (const GpuBatch* b : merged) draw_batch(*b);
  for (size_t i = planes; i < group_count; ++i) draw_group(groups[i]);
  // The last group may have been a mirrored one; this puts the usual winding back for whatever
  // draws next.
  glFrontFace(GL_CW);
}

}  // namespace fd
