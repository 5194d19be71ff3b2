#pragma once
// A world with the renderer's component classes, and a helper to place drawn objects.
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render.h"
#include "engine/scene/world.h"

namespace fd::test {

struct RenderTestWorld {
  RenderTestWorld() { register_render_types(registry); }
  MeshRenderer& add_mesh(const std::string& name, const std::string& mesh, const std::string& material, Vec3 position,
                         Vec3 scale = Vec3::one(), bool is_static = true, ObjectId parent = {}) {
    SceneObject& o = world.create_object(name, parent);
    o.set_local_position(position);
    o.set_local_scale(scale);
    MeshRenderer& r = o.add<MeshRenderer>();
    r.mesh.name = mesh;
    r.material.name = material;
    r.is_static = is_static;
    return r;
  }
  TypeRegistry registry;
  World world{registry};
};

}  // namespace fd::test
