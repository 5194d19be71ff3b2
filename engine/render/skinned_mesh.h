#pragma once
// The body of a character: a rig of parts (hips, torso, head, arms, legs), each a child object with
// its own MeshRenderer. Writing `material` (in code, a scene file or the console's `set`) dresses the
// whole body: the material goes to every listed part, or to every MeshRenderer under this object
// when no parts are listed. It is applied when the component is enabled and, after any change, in
// the late step of the frame.
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/type_info.h"

namespace fd {

class SkinnedMesh : public Component {
 public:
  MaterialAsset material;  // none: each part keeps its own
  std::vector<Ref<MeshRenderer>> parts;

  void on_enable() override { apply(); }
  void late_update() override;
  // Puts `material` on the parts now (for code that reads the parts in the same frame).
  void apply();

  static void describe(TypeBuilder<SkinnedMesh>& t) {
    t.field("material", &SkinnedMesh::material).field("parts", &SkinnedMesh::parts);
  }

 private:
  MaterialAsset applied_;
};

}  // namespace fd
