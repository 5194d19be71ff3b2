// Static batching: which renderers merge, what the merged mesh holds, and when batches go stale.
#include <gtest/gtest.h>

#include "engine/render/internal/batcher.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_builder.h"
#include "tests/engine/render/render_test_world.h"

namespace fd::test {
namespace {

// GoogleTest builds a fresh fixture for each test, so every world starts empty with "brick" and
// "grass" already registered. build and batched describe the last batch build and start at zero,
// meaning none has happened. Only the staleness test advances them.
class RenderBatching : public ::testing::Test {
 protected:
  RenderBatching() {
    materials.add("brick", Material{});
    materials.add("grass", Material{});
  }
  // Leaves its gather in frame, so a test can check which renderers were picked up as well as what
  // they merged into. It never marks anything as batched.
  StaticBatches gather_and_merge() {
    SceneGather::gather(w.world, materials, build, batched, frame);
    return merge_static(frame.statics);
  }
  RenderTestWorld w;
  MaterialLibrary materials;
  SceneFrame frame;
  uint32_t build = 0;
  size_t batched = 0;
};

TEST_F(RenderBatching, RenderersOfOneMaterialMergeIntoOneWorldSpaceMesh) {
  w.add_mesh("A", "box", "brick", {10, 0, 0});
  w.add_mesh("B", "box", "brick", {0, 0, 20}, {2, 4, 2});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(batches.colour.size(), 1u);
  const Batch& b = batches.colour[0];
  // Members are positions in frame.statics, which here follow the order the meshes were added.
  EXPECT_EQ(b.members, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(b.material, materials.resolve(MaterialAsset{"brick"}));
  const MeshData& box = builtin_mesh(builtin_mesh_index("box"));
  ASSERT_EQ(b.mesh.vertices.size(), 2 * box.vertices.size());
  ASSERT_EQ(b.mesh.indices.size(), 2 * box.indices.size());
  // The second box's triangles use the second box's vertices.
  for (size_t i = box.indices.size(); i < b.mesh.indices.size(); ++i) {
    // Fails if the second box's indices were copied without adding the first box's vertex count.
    EXPECT_GE(b.mesh.indices[i], box.vertices.size());
    EXPECT_LT(b.mesh.indices[i], b.mesh.vertices.size());
  }
  // A spans x 9.5 to 10.5 and z -0.5 to 0.5. B, scaled by {2, 4, 2}, spans x -1 to 1, y -2 to 2
  // and z 19 to 21. The bounds are the union of both.
  EXPECT_EQ(b.mesh.bounds_min, Vec3(-1, -2, -0.5f));
  EXPECT_EQ(b.mesh.bounds_max, Vec3(10.5f, 2, 21));
  // Patterns stay in each object's own metres: the scaled box's pattern spans its real size.
  float top = -1e9f;
  // Starts past the first box's vertices, so only the scaled box counts: its top is 0.5 * 4 = 2 m
  // above its centre.
  for (size_t i = box.vertices.size(); i < b.mesh.vertices.size(); ++i) top = std::max(top, b.mesh.vertices[i].pattern.y);
  EXPECT_FLOAT_EQ(top, 2);
  EXPECT_EQ(b.largest_detailed, 0) << "boxes look the same at any distance: the merged mesh always serves";
}

TEST_F(RenderBatching, RoundShapesMergeAtTheirFarDetailAndSayHowCloseTheyNeedMore) {
  w.add_mesh("Ball", "sphere", "brick", {0, 1, 0}, {2, 2, 2});
  w.add_mesh("Crate", "box", "brick", {3, 0, 0}, {6, 6, 6});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(batches.colour.size(), 1u);
  const Batch& b = batches.colour[0];
  // The last detail level is the coarsest one, and the merged mesh must hold exactly that ball
  // plus the whole box.
  size_t far_ball = builtin_mesh(builtin_mesh_index("sphere"), kMeshLods - 1).indices.size();
  EXPECT_EQ(b.mesh.indices.size(), far_ball + builtin_mesh(builtin_mesh_index("box")).indices.size());
  EXPECT_LT(far_ball, builtin_mesh(builtin_mesh_index("sphere")).indices.size());
  // The ball (radius 1 m) decides, not the bigger crate.
  EXPECT_NEAR(b.largest_detailed, 1.0f, 1e-4f);
}

TEST_F(RenderBatching, RenderersFarApartGoToTheBatchesOfTheirOwnCells) {
  w.add_mesh("Here", "box", "brick", {1, 0, 1});
  // Two metres short of the cell's edge in x, so it still shares the first cell with "Here", while
  // "There" lies past two whole cells in z.
  w.add_mesh("AlsoHere", "box", "brick", {kStaticCellSize - 2, 0, 3});
  w.add_mesh("There", "box", "brick", {1, 0, kStaticCellSize * 2 + 1});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(batches.colour.size(), 2u);
  EXPECT_EQ(batches.colour[0].members, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(batches.colour[1].members, (std::vector<uint32_t>{2}));
  EXPECT_EQ(batches.shadow.size(), 2u);
}

TEST_F(RenderBatching, DifferentMaterialsStayApartWhileCastersShareOneShadowMesh) {
  w.add_mesh("A", "box", "brick", {0, 0, 0});
  w.add_mesh("B", "sphere", "grass", {3, 0, 0});
  // Clearing the flag affects shadows only: C still appears in the grass colour batch below.
  w.add_mesh("C", "box", "grass", {6, 0, 0}).cast_shadows = false;
  w.add_mesh("D", "box", "", {9, 0, 0});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(batches.colour.size(), 3u);
  // D was added last and has no material name, yet its batch comes first: batches are ordered by
  // material, not by when their objects were added.
  EXPECT_EQ(batches.colour[0].material, MaterialLibrary::kDefault);
  EXPECT_EQ(batches.colour[1].material, materials.resolve(MaterialAsset{"brick"}));
  EXPECT_EQ(batches.colour[2].material, materials.resolve(MaterialAsset{"grass"}));
  EXPECT_EQ(batches.colour[2].members, (std::vector<uint32_t>{1, 2}));
  ASSERT_EQ(batches.shadow.size(), 1u);
  EXPECT_EQ(batches.shadow[0].members, (std::vector<uint32_t>{0, 1, 3})) << "the box that casts no shadow stays out";
}

TEST_F(RenderBatching, HiddenDisabledMovingAndMeshlessRenderersAreLeftOut) {
  SceneObject& hidden_parent = w.world.create_object("Zone");
  w.add_mesh("InHiddenZone", "box", "brick", {}, Vec3::one(), true, hidden_parent.id());
  // The child itself stays active; its inactive parent alone must keep it out.
  hidden_parent.set_active(false);
  w.add_mesh("Hidden", "box", "brick", {}).object().set_active(false);
  w.add_mesh("Disabled", "box", "brick", {}).set_enabled(false);
  w.add_mesh("NoMesh", "", "brick", {});
  w.add_mesh("UnknownMesh", "teapot", "brick", {});
  // The final false makes this one non-static, so it must turn up in frame.dynamic instead of
  // being dropped.
  MeshRenderer& moving = w.add_mesh("Moving", "box", "brick", {}, Vec3::one(), false);
  MeshRenderer& shown = w.add_mesh("Shown", "box", "brick", {});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(frame.statics.size(), 1u);
  EXPECT_EQ(frame.statics[0].renderer, shown.id());
  ASSERT_EQ(batches.colour.size(), 1u);
  EXPECT_EQ(batches.colour[0].members.size(), 1u);
  ASSERT_EQ(frame.dynamic.size(), 1u);
  EXPECT_EQ(frame.dynamic[0].mesh, builtin_mesh_index(moving.mesh.name));
}

TEST_F(RenderBatching, AMirroredObjectStillFacesOutwards) {
  // A negative scale on one axis reverses the winding of every triangle, so the merge has to swap
  // it back or the faces would point inwards.
  w.add_mesh("Mirrored", "cone", "brick", {}, {-1, 1, 1});
  StaticBatches batches = gather_and_merge();
  ASSERT_EQ(batches.colour.size(), 1u);
  const MeshData& m = batches.colour[0].mesh;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
    // The winding's own normal must agree with the stored vertex normals. If only one of the two
    // were mirrored correctly, the dot product would turn negative.
    Vec3 face = cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3;
    ASSERT_NEAR(length(a.normal), 1, 1e-4f);
  }
}

TEST_F(RenderBatching, BatchesGoStaleWhenTheShowingStaticRenderersChange) {
  MeshRenderer& a = w.add_mesh("A", "box", "brick", {});
  MeshRenderer& b = w.add_mesh("B", "box", "brick", {2, 0, 0});
  // Does a full build in the order it needs: gather the statics, stamp them with a new build
  // number, then remember how many there were. The next gather compares against that number and
  // count.
  auto rebuild = [&] {
    SceneGather::gather(w.world, materials, build, batched, frame);
    SceneGather::mark_batched(w.world, frame.statics, ++build);
    batched = frame.statics.size();
  };
  // Gathers without stamping, so asking does not itself make the batches current.
  auto stale = [&] {
    SceneGather::gather(w.world, materials, build, batched, frame);
    return frame.statics_changed;
  };
  EXPECT_TRUE(stale()) << "nothing is batched before the first build";
  rebuild();
  EXPECT_FALSE(stale());

  // The remaining renderer still carries the current build, but one static shows where two were
  // batched.
  b.set_enabled(false);
  EXPECT_TRUE(stale());
  rebuild();
  EXPECT_FALSE(stale());
  // b missed the last rebuild, so its mark is from an older build and the count is back to two
  // against one.
  b.set_enabled(true);
  EXPECT_TRUE(stale()) << "a static renderer shown again joins its batch";
  rebuild();

  // The same two renderers still show, so the count cannot reveal this; the change of material
  // name has to. The mesh name below is the same case.
  a.material.name = "grass";
  EXPECT_TRUE(stale());
  rebuild();
  a.mesh.name = "sphere";
  EXPECT_TRUE(stale());
  rebuild();

  // b refers to a component of the destroyed object and must not be used after this.
  w.world.destroy(b.object().id());
  w.world.frame(0.016f);
  EXPECT_TRUE(stale());
}

}  // namespace
}  // namespace fd::test
