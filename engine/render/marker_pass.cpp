/*
 * Draws ground markers as glowing shapes added onto the picture already in the framebuffer. Each
 * marker becomes a ring, an upright beam and a flat halo, which share one program and one instance
 * buffer and differ by u_part. init() must succeed before draw(), which rebuilds the instances
 * from the marker list on every call, uploads them once and then draws them part by part.
 */
#include "engine/render/internal/marker_pass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

#include "engine/render/mesh_builder.h"
#include "engine/render/internal/scene_pass.h"

namespace fd {
namespace {

// The halo fades to nothing between d = 0.7 and 0.8, before the edge of its square could show. The
// beam is brightest where its wall turns edge-on to the eye, and reaches zero at the top, so it
// has no visible end.
const char* const kMarkerFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_pattern;
out vec4 o_colour;
uniform vec3 u_eye;
uniform vec3 u_colour;  // as authored (sRGB), times the pulse
uniform int u_part;  // 0 the ring, 1 the beam, 2 the halo on the ground
uniform float u_time;
void main() {
  float glow;
  if (u_part == 2) {
    float d = length(v_pattern.xz) * 1.6;  // the ring's radius is at 0.5
    float band = (d - 0.5) / 0.1;
    glow = 0.32 * exp(-band * band) + 0.07 * (1.0 - smoothstep(0.3, 0.5, d));
    glow *= 1.0 - smoothstep(0.7, 0.8, d);
  } else if (u_part == 1) {
    float h = clamp(v_pattern.y + 0.5, 0.0, 1.0);  // 0 at the ground, 1 at the top
    vec3 to_eye = normalize(u_eye - v_world);
    float rim = 1.0 - abs(dot(normalize(v_normal), to_eye));
    float ripple = 0.85 + 0.15 * sin(h * 18.0 - u_time * 3.0);
    glow = pow(1.0 - h, 1.5) * (0.05 + 0.45 * rim * rim * rim) * ripple;
  } else {
    glow = 0.45;
  }
  // Added straight onto the encoded picture: a glow of 0.5 adds half the marker's colour as seen.
  o_colour = vec4(u_colour * glow, 1.0);
}
)";

constexpr float kPi = 3.14159265f;

}  // namespace

Status MarkerPass::init() {
  if (Status s = program_.build("marker", kInstancedVertexShader, kMarkerFragment); !s) return s;
  ring_.upload(build_ring(0.035f));
  beam_.upload(build_tube(32));
  halo_.upload(build_plane());
  return Status::ok();
}

void MarkerPass::destroy() {
  program_.destroy();
  ring_.destroy();
  beam_.destroy();
  halo_.destroy();
  instances_.destroy();
}

void MarkerPass::draw(const ViewParams& view, const std::vector<MarkerItem>& markers, double seconds,
                      RenderStats& stats) {
  if (markers.empty()) return;
  // Three instances per marker: its ring, its beam and its halo.
  instances_.clear();
  std::vector<Vec3> colours;
  for (const MarkerItem& m : markers) {
    // One wave drives both size and brightness, with pulse in cycles per second. At radius 1 the
    // ring's width swings between 1.88 and 2.12 and the colour factor between 0.6 and 1.0; without
    // a pulse they stay at 2 and 0.8.
    float wave = m.pulse > 0 ? float(std::sin(seconds * double(m.pulse) * 2 * kPi)) : 0.0f;
    float ring_size = 2 * m.radius * (1 + 0.06f * wave);
    Mat4 ring = m.model * Mat4::trs({0, 0.05f, 0}, Quat::identity(), {ring_size, 1, ring_size});
    Mat4 beam = m.model * Mat4::trs({0, m.height * 0.5f, 0}, Quat::identity(),
                                    {2 * m.radius * 0.92f, m.height, 2 * m.radius * 0.92f});
    Mat4 halo = m.model * Mat4::trs({0, 0.03f, 0}, Quat::identity(), {ring_size * 1.6f, 1, ring_size * 1.6f});
    // The push order fixes the indices used below: marker i owns instances 3i, 3i + 1 and 3i + 2.
    instances_.push(ring, normal_matrix(ring), Vec3::one());
    instances_.push(beam, normal_matrix(beam), Vec3::one());
    instances_.push(halo, normal_matrix(halo), Vec3::one());
    colours.push_back(Vec3{m.colour.r, m.colour.g, m.colour.b} * (0.8f + 0.2f * wave));
  }
  instances_.upload();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Markers are tested against the scene's depth but write none, so overlapping glows add up in
  // any order.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  program_.use();
  program_.set("u_view_projection", view.view_projection);
  program_.set("u_eye", view.eye);
  // Wrapped while still a double, so the float keeps fine time steps in a long session.
  program_.set("u_time", float(std::fmod(seconds, 1000.0)));
  for (uint32_t i = 0; i < markers.size(); ++i) {
    program_.set("u_colour", colours[i]);
    program_.set("u_part", 0);
    ring_.draw(instances_, 3 * i, 1);
    program_.set("u_part", 1);
    beam_.draw(instances_, 3 * i + 1, 1);
    program_.set("u_part", 2);
    halo_.draw(instances_, 3 * i + 2, 1);
    stats.draw_calls += 3;
  }
  glDisable(GL_BLEND);
  // Depth writes must come back on, or a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace fd
