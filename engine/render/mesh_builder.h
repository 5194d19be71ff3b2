#pragma once
// The built-in shapes, built in code: unit meshes whose size comes from the object's scale.
//   box, rounded_box  1 x 1 x 1, centred
//   sphere            diameter 1, centred
//   capsule           1 wide, 2 tall (a unit-high cylinder with a half sphere on each end), centred
//   cylinder, cone    diameter 1, 1 tall, centred; the cone's tip points up (+y)
//   plane             1 x 1 in x and z at y = 0, facing up; one-sided
//   torus             a ring lying flat: outer diameter 1, tube 0.25 thick, around the y axis
//   hand              a person's hand filling the unit box, wrist up (hand_mesh.h)
// Every solid is closed and wound as mesh_data.h says. Each comes in three levels of detail with
// fewer triangles at each (a third or less at the last): 0 for things seen up close, 1 for things
// of middling size on screen, 2 for small ones (the rounded box becomes a plain box); boxes and
// planes (and the hand, already a few dozen triangles) are the same at every level. Pure code: no graphics API.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"

namespace fd {

MeshData build_box();
// `radius` of the rounded edges, in the unit box's metres (0 < radius <= 0.5).
MeshData build_rounded_box(float radius = 0.1f, int segments = 2);
MeshData build_sphere(int segments = 16, int rings = 12);
MeshData build_capsule(int segments = 16, int rings = 5);  // rings per half sphere
MeshData build_cylinder(int segments = 24);
MeshData build_cone(int segments = 24);
MeshData build_plane();
MeshData build_torus(int segments = 24, int sides = 12);
// An open tube (a cylinder without its caps), for effects seen from both sides.
MeshData build_tube(int segments = 24);
// A thin ring lying flat: its tube's centre line has diameter 1, the tube radius `tube`.
MeshData build_ring(float tube, int segments = 48, int sides = 8);

// Names of the built-in meshes, as mesh fields write them.
const std::vector<std::string>& builtin_mesh_names();
// Index of a built-in mesh by name; -1 when there is none of that name.
int builtin_mesh_index(std::string_view name);
constexpr int kMeshLods = 3;
// The mesh at an index of builtin_mesh_names() and a level of detail, built once and kept.
const MeshData& builtin_mesh(int index, int lod = 0);

}  // namespace fd
