/*
 * Gathers shapes into one shared vertex and index list and splits it into draw commands, each a
 * run of indices with one texture and mask setting. use_texture() sets the state for the shapes
 * that follow it.
 */
#include "engine/ui/internal/ui_mesh_builder.h"

namespace fd {

void UiMeshBuilder::use_texture(TextureId texture, bool alpha_mask) {
  texture_ = texture;
  alpha_mask_ = texture != 0 && alpha_mask;
}

UiDrawCommand& UiMeshBuilder::command() {
  // Only the last command can be extended, which keeps the drawing order: textures A, B, A give
  // three commands.
  if (out_.commands.empty() || out_.commands.back().texture != texture_ || out_.commands.back().alpha_mask != alpha_mask_) {
    UiDrawCommand c;
    c.texture = texture_;
    c.alpha_mask = alpha_mask_;
    c.first_index = uint32_t(out_.indices.size());
    out_.commands.push_back(c);
  }
  return out_.commands.back();
}

void UiMeshBuilder::quad(const RectF& r, const RectF& uv, Color color) {
  // Must come before the indices are added, since a new command starts at the current end of the
  // index list.
  UiDrawCommand& cmd = command();
  auto base = uint32_t(out_.vertices.size());
  out_.vertices.push_back({r.x, r.y, uv.x, uv.y, color});
  out_.vertices.push_back({r.right(), r.y, uv.right(), uv.y, color});
  out_.vertices.push_back({r.right(), r.bottom(), uv.right(), uv.bottom(), color});
  out_.vertices.push_back({r.x, r.bottom(), uv.x, uv.bottom(), color});
  // Two triangles share the diagonal from top-left to bottom-right; with base 8 the indices are 8,
  // 9, 10 and 8, 10, 11.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out_.indices.push_back(base + i);
  cmd.index_count += 6;
}

void UiMeshBuilder::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  UiDrawCommand& cmd = command();
  auto base = uint32_t(out_.vertices.size());
  out_.vertices.push_back(a);
  out_.vertices.push_back(b);
  out_.vertices.push_back(c);
  for (uint32_t i : {0u, 1u, 2u}) out_.indices.push_back(base + i);
  cmd.index_count += 3;
}

}  // namespace fd
