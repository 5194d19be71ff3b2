#pragma once
// Draws one of the built-in meshes (mesh_builder.h) with a material, sized by its object's scale.
//
// Static renderers (`static`: true) are merged with every other static renderer of the same material
// into one batch, the first frame after a scene loads (and again whenever the set of showing static
// renderers, or one's mesh or material, changes), so a whole town draws in a few dozen calls. Moving
// an object that has a static renderer is not supported: the batch keeps the pose it was merged with.
#include <cstdint>

#include "engine/scene/type_info.h"

namespace fd {

class MeshRenderer : public Component {
 public:
  MeshAsset mesh;
  MaterialAsset material;  // none: the default material
  bool is_static = false;
  bool cast_shadows = true;
  // A moving renderer that the camera's see-through cutaway (camera.h) opens as it opens the static
  // scenery: a door leaf, say. People are never opened.
  bool see_through = false;

  static void describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::material)
        .field("static", &MeshRenderer::is_static)
        .field("cast_shadows", &MeshRenderer::cast_shadows)
        .field("seeThrough", &MeshRenderer::see_through);
  }

 private:
  friend class SceneGather;
  // The renderer's bookkeeping: the static batch build this renderer was merged into (0: none) and
  // the mesh and material slots it was merged with.
  uint32_t batch_build_ = 0;
  int batch_mesh_ = -1, batch_material_ = -1;
};

}  // namespace fd
