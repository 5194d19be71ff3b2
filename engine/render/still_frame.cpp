/*
 * Folds what a frame's drawing is given into one 64-bit number: build versions, each pass's
 * target, size, view and clear settings, the lighting and the dynamic items. Order counts, and two
 * different numbers prove that some input's bytes differ.
 */
#include "engine/render/internal/still_frame.h"

#include <cstring>

#include "engine/render/camera.h"
#include "engine/render/internal/renderer_gpu.h"

namespace fd {
namespace {

// FNV-1a over the bytes of each value.
struct Hash {
  uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes, so T must have no padding, and 0.0 and -0.0 count as different.
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
  void add_vec(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

}  // namespace

uint64_t still_signature(const SceneFrame& frame, const std::vector<FramePass>& passes, const LightingParams& light,
                         uint32_t batch_build, uint32_t materials_version) {
  Hash h;
  h.add(batch_build);
  h.add(materials_version);
  // The count goes in before the items, so the end of one list cannot pass for the start of the
  // next.
  h.add(passes.size());
  for (const FramePass& p : passes) {
    h.add(p.fbo);
    h.add(p.width);
    h.add(p.height);
    h.bytes(p.view.view_projection.m, sizeof p.view.view_projection.m);
    const Camera& cam = *p.camera->camera;
    h.bytes(cam.clear.data(), cam.clear.size());
    h.add(cam.background.r);
    h.add(cam.background.g);
    h.add(cam.background.b);
  }
  for (const Vec3* v : {&light.to_sun, &light.sun_colour, &light.sky_ambient, &light.ground_ambient, &light.sky_top,
                        &light.sky_horizon}) {
    h.add_vec(*v);
  }
  h.add(light.fog_density);
  h.add(light.fog_start);
  h.add(light.shadows);
  h.add(light.shadow_strength);
  h.bytes(light.light_matrix.m, sizeof light.light_matrix.m);
  h.add(frame.dynamic.size());
  for (const DrawItem& d : frame.dynamic) {
    h.add(d.mesh);
    h.add(d.material);
    h.bytes(d.model.m, sizeof d.model.m);
    h.add_vec(d.pattern_scale);
    h.add(d.cast_shadows);
  }
  // Statics enter by number only: a change that keeps their count shows only through batch_build
  // or materials_version.
  h.add(frame.statics.size());
  return h.h;
}

}  // namespace fd
