/*
 * Draws the casters' depth as seen from the light into square depth textures that the lit shaders
 * compare against. There are two maps of one size: draw refills the first from scratch, while
 * draw_still fills the second, from which draw_moving restores parts of the first before adding
 * groups on top. So draw_still has to come before draw_moving, with the same light matrix, or the
 * copied depths would not fit the new ones. Each of the three brackets its casters with begin and
 * end.
 */
#include "engine/render/internal/shadow_pass.h"

#include <epoxy/gl.h>

namespace fd {
namespace {

// Empty because the rasteriser writes the depth by itself and there is no colour to output.
const char* const kDepthFragment = R"(
void main() {}
)";

}  // namespace

// Returns false if the framebuffer is incomplete. The handles are already stored by then, so
// destroy can release them.
bool ShadowPass::make_map(int size, unsigned& fbo, unsigned& depth) {
  glGenTextures(1, &depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparison texture blends four depth tests: the first step of softness.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A sampler2DShadow needs this mode: a lookup then returns the result of a comparison instead of
  // the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // Passes, meaning lit, when the point is no farther from the light than the stored depth:
  // against a stored 0.40, 0.39 is lit and 0.45 is in shadow.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // There is no colour attachment, so drawing and reading colour are both switched off for this
  // framebuffer.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return status == GL_FRAMEBUFFER_COMPLETE;
}

// The size is kept because begin needs it for the viewport.
Status ShadowPass::init(int size) {
  if (Status s = program_.build("shadow", kInstancedVertexShader, kDepthFragment); !s) return s;
  size_ = size;
  if (!make_map(size, fbo_, depth_) || !make_map(size, still_fbo_, still_depth_)) {
    return Status::error("shadow map: the GPU cannot render into a depth texture");
  }
  return Status::ok();
}

void ShadowPass::destroy() {
  program_.destroy();
  for (unsigned* fbo : {&fbo_, &still_fbo_}) {
    if (*fbo) glDeleteFramebuffers(1, fbo);
    *fbo = 0;
  }
  for (unsigned* depth : {&depth_, &still_depth_}) {
    if (*depth) glDeleteTextures(1, depth);
    *depth = 0;
  }
}

// Sets up everything the casters need, but the previous framebuffer and viewport are not saved,
// and end does not bring them back: the next pass must set its own.
void ShadowPass::begin(unsigned fbo, bool clear, const Mat4& light_view_projection) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size_, size_);
  // Clearing obeys the scissor box and the depth mask, so both are set before glClear; otherwise
  // old depths could survive it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  // Casters' faces turned away from the sun are drawn: the lit faces then never shadow themselves
  // (no acne), and the small offset covers the rest.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 2.0f);
  program_.use();
  program_.set("u_view_projection", light_view_projection);
  glFrontFace(GL_CW);
}

// Merged batches go first because they rely on the clockwise winding that begin has set; each
// group then sets its own. Draw calls are counted here, triangles are only reported to the pacer.
void ShadowPass::draw_casters(const std::vector<const GpuBatch*>& merged, const DrawGroup* groups, size_t group_count,
                              const std::vector<GpuMesh>& meshes, const InstanceBuffer& instances,
                              uint32_t identity_instance, FlushPacer& pacer, RenderStats& stats) {
  for (const GpuBatch* b : merged) {
    b->mesh.draw(instances, identity_instance, 1);
    ++stats.draw_calls;
    pacer.drew(b->mesh.index_count() / 3);
  }
  for (size_t i = 0; i < group_count; ++i) {
    const DrawGroup& g = groups[i];
    glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    const GpuMesh& mesh = gpu_mesh(meshes, g.mesh, g.lod);
    mesh.draw(instances, g.first, g.count);
    ++stats.draw_calls;
    pacer.drew(uint64_t(mesh.index_count() / 3) * g.count);
  }
}

// Puts back the winding and culling that other passes expect and stops the depth offset from
// leaking into them.
void ShadowPass::end() {
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowPass::draw(const Mat4& light_view_projection, const std::vector<const GpuBatch*>& merged,
                      const std::vector<DrawGroup>& groups, const std::vector<GpuMesh>& meshes,
                      const InstanceBuffer& instances, uint32_t identity_instance, FlushPacer& pacer,
                      RenderStats& stats) {
  begin(fbo_, true, light_view_projection);
  draw_casters(merged, groups.data(), groups.size(), meshes, instances, identity_instance, pacer, stats);
  end();
}

// Touches only the second map; the one in fbo_ changes when draw_moving copies from it.
void ShadowPass::draw_still(const Mat4& light_view_projection, const std::vector<const GpuBatch*>& merged,
                            const DrawGroup* groups, size_t group_count, const std::vector<GpuMesh>& meshes,
                            const InstanceBuffer& instances, uint32_t identity_instance, FlushPacer& pacer,
                            RenderStats& stats) {
  begin(still_fbo_, true, light_view_projection);
  draw_casters(merged, groups, group_count, meshes, instances, identity_instance, pacer, stats);
  end();
}

// `restore` has to cover the texels where moving casters were drawn before. The map is not
// cleared, so a place left out would keep its old shadow.
void ShadowPass::draw_moving(const Mat4& light_view_projection, const std::vector<TexelRect>& restore,
                             const DrawGroup* groups, size_t group_count, const std::vector<GpuMesh>& meshes,
                             const InstanceBuffer& instances, FlushPacer& pacer, RenderStats& stats) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // Blits are clipped by the scissor box as well.
  glDisable(GL_SCISSOR_TEST);
  for (const TexelRect& r : restore) {
    // Source and target rectangles are equal, so nothing is scaled: {10, 20, 42, 60} copies 32 x
    // 40 texels to the same place. GL accepts only GL_NEAREST for depth.
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  // No clear here, as it would wipe the depths just restored.
  begin(fbo_, false, light_view_projection);
  // The merged list is empty, so the 0 passed for identity_instance is not used.
  draw_casters({}, groups, group_count, meshes, instances, 0, pacer, stats);
  end();
}

}  // namespace fd
