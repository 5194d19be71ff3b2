// The showroom scene as shipped: every built-in mesh, the dressed rig, the marker and one of each
// interface widget.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/animation_controller.h"
#include "engine/render/destination_marker.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "tests/engine/kits/demo_scenes_fixture.h"

namespace fd::test {
namespace {

// Each test builds its own DemoScene and searches the whole world by component type, so objects
// can move about the scene without breaking it; only the rig is looked up by name. The first test
// runs 0.1 s of frames before it looks, while the second reads the widgets straight after loading.
TEST(Showroom, ShowsEveryBuiltInMeshTheRigAndTheMarker) {
  DemoScene s("Showroom");
  s.seconds(0.1f);
  // Sets fold repeated names together, so the count below is of distinct materials however many
  // renderers share one.
  std::set<std::string> meshes, materials;
  for (MeshRenderer* r : s.world->find_all<MeshRenderer>()) {
    meshes.insert(r->mesh.name);
    materials.insert(r->material.name);
  }
  // Checked from the built-in list towards the scene, so extra meshes in the scene are fine but a
  // new built-in mesh must be added to it.
  for (const std::string& name : builtin_mesh_names()) EXPECT_TRUE(meshes.count(name)) << name;
  EXPECT_GE(materials.size(), 8u) << "a few materials and patterns";
  SceneObject* rig = s.named("Rig");
  ASSERT_NE(rig, nullptr);
  const auto* rig_animator = rig->get<AnimationController>();
  ASSERT_NE(rig_animator, nullptr);
  EXPECT_EQ(rig_animator->state, "Idle") << "standing";
  EXPECT_NE(rig->get_in_children<MeshRenderer>(), nullptr) << "the rig is dressed";
  EXPECT_FALSE(s.world->find_all<DestinationMarker>().empty());
}

TEST(Showroom, HasOneOfEachWidget) {
  DemoScene s("Showroom");
  bool radial_half = false;
  // Both conditions must hold on the same image; |= keeps an earlier match when later images fail.
  for (Image* i : s.world->find_all<Image>()) radial_half |= i->method() == FillMethod::Radial && i->fill_amount == 0.5f;
  EXPECT_TRUE(radial_half) << "an image filled to half, radially";
  EXPECT_FALSE(s.world->find_all<Label>().empty());
  EXPECT_FALSE(s.world->find_all<Button>().empty());
  EXPECT_FALSE(s.world->find_all<Slider>().empty());
  bool half_group = false;
  for (CanvasGroup* g : s.world->find_all<CanvasGroup>()) half_group |= g->alpha == 0.5f;
  EXPECT_TRUE(half_group) << "a half-transparent canvas group";
}

}  // namespace
}  // namespace fd::test
