#include "engine/render/skinned_mesh.h"

#include "engine/scene/world.h"

namespace fd {

void SkinnedMesh::late_update() {
  if (!(material == applied_)) apply();
}

void SkinnedMesh::apply() {
  applied_ = material;
  if (material.is_none()) return;
  if (parts.empty()) {
    // Inactive parts too: a part shown later must not appear in yesterday's clothes.
    std::vector<SceneObject*> stack{&object()};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (MeshRenderer* r : o->get_all<MeshRenderer>()) r->material = material;
      for (ObjectId child : o->children()) {
        if (SceneObject* c = world().get(child)) stack.push_back(c);
      }
    }
    return;
  }
  for (Ref<MeshRenderer> part : parts) {
    if (MeshRenderer* r = get(part)) r->material = material;
  }
}

}  // namespace fd
