// Objects: hierarchy, transforms, lookups, templates.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// Checks a world's object tree through small scenes built by hand: poses under parents, refusal of
// non-finite values, activity, lookups, template copies, destruction of a component and operations
// called by name. The fixture registers the component types and points Tracer's shared trace at
// its own list before a case begins, so hook calls land where the case can compare them. Poses
// that went through a rotation are compared axis by axis within a tolerance, because the
// arithmetic leaves rounding behind.
void expect_near(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A component that points at another object and at a component, to see how templates copy references.
class Pointer : public Component {
 public:
  ObjectRef target;
  Ref<Tracer> tracer;
  std::vector<ObjectRef> list;
  // Names the three fields for the registry, so the template case covers a plain object reference,
  // a component reference and references held in a list.
  static void describe(TypeBuilder<Pointer>& t) {
    t.field("target", &Pointer::target).field("tracer", &Pointer::tracer).field("list", &Pointer::list);
  }
};

class SceneObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    register_test_types(registry);
    registry.add<Pointer>("Pointer");
    // Tracer's hooks write through this static pointer without a null check, so it must be set
    // before the first Tracer is created.
    Tracer::trace = &trace;
  }
  // Members are destroyed in reverse order, so the world goes first, while the registry it was
  // built from and the trace its tracers write to still exist.
  TypeRegistry registry;
  Trace trace;
  World world{registry};
};

TEST_F(SceneObjects, ChildTransformsComposeWithTheirParents) {
  SceneObject& parent = world.create_object("P");
  parent.set_position({10, 0, 0});
  parent.set_rotation(Quat::from_heading(90));  // forward is now +x
  parent.set_local_scale({2, 2, 2});
  SceneObject& child = world.create_object("C", parent.id());
  child.set_local_position({0, 0, 1});
  // The local offset (0, 0, 1) is doubled by the parent's scale, turned from +z to +x by its
  // heading, then moved by 10: (12, 0, 0).
  expect_near(child.position(), {12, 0, 0});
  expect_near(child.forward(), {1, 0, 0});
  child.set_position({10, 0, -4});
  // The same steps backwards: (10, 0, -4) lies (0, 0, -4) from the parent, and a heading of 90
  // maps local +x to world -z, so undoing the turn gives (4, 0, 0) and undoing the scale gives (2,
  // 0, 0).
  expect_near(child.local_position(), {2, 0, 0});
  // Re-parenting keeps the world pose.
  child.set_parent({});
  expect_near(child.position(), {10, 0, -4});
  // The child never had a turn of its own. The 90 degrees came from the parent and must move into
  // the child's own rotation when it is detached.
  EXPECT_NEAR(child.heading(), 90, 1e-3);
}

// A NaN or infinity in a transform never washes out again: it is refused, the object keeps what it
// had, and the problem says which component wrote it.
TEST_F(SceneObjects, ANonFiniteTransformIsRefusedNamingTheComponentThatWroteIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Write {
    // Serves as the trace label and as the noun in the expected problem text, so it must match the
    // world's wording exactly.
    const char* what;
    std::function<void(SceneObject&)> write;
  };
  const Write writes[] = {
      {"position", [&](SceneObject& o) { o.set_position({nan, 0, 0}); }},
      {"position", [&](SceneObject& o) { o.set_local_position({0, inf, 0}); }},
      {"rotation", [&](SceneObject& o) { o.set_rotation(Quat::euler(Vec3{0, inf, 0})); }},
      {"rotation", [&](SceneObject& o) { o.set_local_rotation({nan, 0, 0, 0}); }},
      {"scale", [&](SceneObject& o) { o.set_local_scale({1, nan, 1}); }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    // A world per row keeps the problem lists apart. In a shared one, the first position row's
    // message could satisfy the check of the second.
    World fresh(registry);
    SceneObject& room = fresh.create_object("Room");
    SceneObject& lamp = fresh.create_object("Lamp", room.id());
    // The starting pose differs from the defaults in position, rotation and scale, so a refusal
    // that reset the transform instead of keeping it would show.
    lamp.set_local_position({1, 2, 3});
    lamp.set_local_rotation(Quat::from_heading(30));
    lamp.set_local_scale({2, 2, 2});
    Tracer& writer = lamp.add<Tracer>();
    // Writing from inside update gives the world a running component to blame, which is why the
    // message ends in "written by Tracer".
    writer.on_update_once = [&](Tracer& t) { w.write(t.object()); };
    fresh.frame(1.0f / 60);
    EXPECT_EQ(lamp.local_position(), Vec3(1, 2, 3));
    EXPECT_NEAR(lamp.local_rotation().heading(), 30, 1e-3);
    EXPECT_EQ(lamp.local_scale(), Vec3(2, 2, 2));
    EXPECT_TRUE(fresh.problems().contains(std::string("/Room/Lamp: a non-finite ") + w.what + " written by Tracer"))
        << (fresh.problems().lines().empty() ? "no problem" : fresh.problems().lines().back());
    // Outside any component's step the write is refused all the same.
    w.write(lamp);
    EXPECT_EQ(lamp.local_position(), Vec3(1, 2, 3));
    EXPECT_TRUE(fresh.problems().contains(std::string("/Room/Lamp: a non-finite ") + w.what + " written outside"));
  }
}

TEST_F(SceneObjects, ActiveInHierarchyFollowsEveryAncestor) {
  SceneObject& a = world.create_object("A");
  SceneObject& b = world.create_object("B", a.id());
  SceneObject& c = world.create_object("C", b.id());
  b.set_active(false);
  // Switching B off leaves C's own flag alone; C is inactive through its ancestor. Moving C under
  // A takes B out of the chain, and C is active again without a call to set_active.
  EXPECT_TRUE(c.active_self());
  EXPECT_FALSE(c.active_in_hierarchy());
  c.set_parent(a.id());
  EXPECT_TRUE(c.active_in_hierarchy());
  EXPECT_EQ(c.path(), "/A/C");
}

TEST_F(SceneObjects, LookupsByTypeFindActiveObjectsUnlessAskedForInactiveOnes) {
  SceneObject& hidden = world.create_object("Hidden");
  hidden.set_active(false);
  // Inner's own flag is on. It is hidden from the plain lookups through its parent, so these check
  // the whole chain and not the object's own flag.
  Tracer& inner = world.create_object("Inner", hidden.id()).add<Tracer>();
  EXPECT_EQ(world.find_first<Tracer>(), nullptr);
  EXPECT_EQ(world.find_first<Tracer>(true), &inner);
  Tracer& shown = world.create_object("Shown").add<Tracer>();
  EXPECT_EQ(world.find_first<Tracer>(), &shown);
  EXPECT_EQ(world.find_all<Tracer>(true).size(), 2u);
  EXPECT_EQ(hidden.get_in_children<Tracer>(true), &inner);
  EXPECT_EQ(shown.object().get<Sequencer>(), nullptr);
  inner.object().set_tag("Player");
  EXPECT_EQ(world.find_with_tag("Player"), nullptr);  // tags are looked up among active objects
  hidden.set_active(true);
  EXPECT_EQ(world.find_with_tag("Player"), &inner.object());
}

TEST_F(SceneObjects, ATemplateCopyGetsItsOwnComponentsAndInnerReferences) {
  SceneObject& outside = world.create_object("Outside");
  // Creation hooks wait for end_construction. The template is switched off before that, so its own
  // tracer runs no hook.
  world.begin_construction();
  SceneObject& tmpl = world.create_object("Ball");
  Tracer& tracer = tmpl.add<Tracer>();
  tracer.label = "ball";
  SceneObject& inner = world.create_object("Inner", tmpl.id());
  Pointer& p = inner.add<Pointer>();
  p.target = tmpl.id();
  p.tracer = tracer.id();
  p.list = {ObjectRef(outside.id()), ObjectRef(inner.id())};
  tmpl.set_active(false);
  world.end_construction();

  ObjectId copy_id = world.instantiate(tmpl.id(), {1, 2, 3}, Quat::from_heading(180));
  SceneObject* copy = world.get(copy_id);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->active_self());  // copies the template's own flag
  copy->set_active(true);
  expect_near(copy->position(), {1, 2, 3});
  ASSERT_EQ(copy->child_count(), 1u);
  Pointer* cp = copy->child(0)->get<Pointer>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->target.id, copy_id);
  // The reference must resolve to the tracer on the copy. One still leading to the template's
  // tracer would tie the two together.
  EXPECT_EQ(world.get(cp->tracer), copy->get<Tracer>());
  EXPECT_NE(world.get(cp->tracer), &tracer);
  const auto* copied_tracer = copy->get<Tracer>();
  ASSERT_NE(copied_tracer, nullptr);
  EXPECT_EQ(copied_tracer->label, "ball");
  ASSERT_EQ(cp->list.size(), 2u);
  EXPECT_EQ(cp->list[0].id, outside.id());        // outside the template: kept
  EXPECT_EQ(cp->list[1].id, copy->child(0)->id());  // inside: the copy's own
  // One create and one enable, both from switching the copy on. The label already reads "ball" in
  // them, so the fields were copied before on_create ran.
  EXPECT_EQ(trace.events, (std::vector<std::string>{"ball:create", "ball:enable"}));
}

TEST_F(SceneObjects, DestroyingOneComponentKeepsTheObject) {
  SceneObject& o = world.create_object("O");
  Tracer& t = o.add<Tracer>();
  t.label = "x";
  // The reference keeps an id, so it can still be looked up after the component is gone, when t
  // itself must not be touched.
  Ref<Tracer> ref(t.id());
  world.destroy(t);
  world.frame(1.0f / 60);
  EXPECT_EQ(world.get(ref), nullptr);
  EXPECT_EQ(o.get<Tracer>(), nullptr);
  EXPECT_NE(world.get(o.id()), nullptr);
}

TEST_F(SceneObjects, OperationsAreCalledByNameWithTheirArgumentKind) {
  const TypeInfo& type = registry.of<Tracer>();
  const OpInfo* ping = type.find_op("Ping");
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(ping->arg, ArgKind::None);
  Tracer& t = world.create_object("O").add<Tracer>();
  ping->call(t, OpArg{});
  EXPECT_EQ(t.pings, 1);
  EXPECT_EQ(type.find_op("Pong"), nullptr);
  // Tracer overrides update but not fixed_update, while FixedTracer adds it. The flags must
  // reflect which hooks a type overrides.
  EXPECT_TRUE(type.has_update);
  EXPECT_FALSE(type.has_fixed_update);
  EXPECT_TRUE(registry.of<FixedTracer>().has_fixed_update);
}

}  // namespace
}  // namespace fd::test
