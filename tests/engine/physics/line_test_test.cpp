// Line tests against every kind of solid collider, and colliders whose fields make no shape.
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_support.h"

namespace fd::test {
namespace {

// Checks line and sphere queries against a scene built afresh in each test, and how colliders that
// make no shape are reported and later repaired. The table of lines runs through one parameterized
// test, which builds the same scene for each row and compares the hit's object, tag, point, normal
// and distance. The other tests change a collider's position, size, shape or enabled state between
// queries and expect the next query to see it without a step in between. The quad made here serves
// both as the mesh source's answer and as the base of the deliberately broken mesh.
std::shared_ptr<const TriangleMesh> quad() {
  auto m = std::make_shared<TriangleMesh>();
  m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  // Both triangles share the diagonal from vertex 0 to vertex 2. By the right-hand rule their
  // winding points down, yet the mesh case expects an upward normal for a line coming from above.
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// One row of the table. When hits is null the test returns before it reads point and normal, so
// those rows leave both empty.
struct LineCase {
  const char* name;
  Vec3 from, to;
  const char* ignore;  // object the line passes through, or null
  const char* hits;    // object expected, or null for no hit
  Vec3 point, normal;
};

[[maybe_unused]] void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Carries one LineCase per run, so every row gets its own world and its own test name.
class PhysicsLineTests : public ::testing::TestWithParam<LineCase> {};

TEST_P(PhysicsLineTests, FindTheFirstSolidSurface) {
  const LineCase& c = GetParam();
  PhysicsFixture f;
  f.physics->set_mesh_source([](std::string_view name) { return name == "quad" ? quad() : nullptr; });
  // Gives each object a tag of its own derived from its name, so a hit that reports another
  // object's tag cannot pass by accident. The tag is set before the collider is added.
  auto tagged = [&](const char* name, Vec3 at, const std::function<void(SceneObject&)>& setup) -> SceneObject& {
    return f.make(name, at, [&](SceneObject& o) {
      o.set_tag(std::string(name) + "Tag");
      setup(o);
    });
  };
  f.floor();
  // A trigger spanning z 1.5 to 3.5, right across the path to the crate, whose near face is at z =
  // 4.5. A query that counted triggers would stop at 1.5.
  tagged("Gate", {0, 0.5f, 2.5f}, [](SceneObject& o) { PhysicsFixture::box(o, {2, 2, 2}, true); });
  tagged("Crate", {0, 0.5f, 5}, [](SceneObject& o) { PhysicsFixture::box(o, {1, 1, 1}); });
  // Turned 30° about the vertical, its face is met off centre: a half size of 1 gives 1 / cos 30°
  // = 1.1547 m from the centre along x, and the normal becomes (-cos 30°, 0, sin 30°).
  tagged("Pillar", {10, 0.5f, 0}, [](SceneObject& o) {
    o.set_rotation(Quat::from_heading(30));
    PhysicsFixture::box(o, {2, 2, 2});
  });
  // The scale doubles the 1 m box, so its face lies at -5 + 1 = -4; an unscaled box would be met
  // at -4.5.
  tagged("Block", {-5, 0.5f, 0}, [](SceneObject& o) {
    o.set_local_scale({2, 2, 2});
    PhysicsFixture::box(o, {1, 1, 1});
  });
  tagged("Ball", {0, 0.5f, -5}, [](SceneObject& o) { PhysicsFixture::sphere(o, 1); });
  // Scaled to cover x and z from -2 to 2. The line at 1.5 would miss the unscaled quad, and the
  // line at 2.5 misses even the scaled one and goes on to the floor.
  tagged("Roof", {0, 3, 0}, [](SceneObject& o) {
    o.set_local_scale({2, 1, 2});
    Collider& roof = o.add<Collider>();
    roof.shape = "mesh";
    roof.mesh.name = "quad";
  });
  SceneObject& walker = f.walker({3, 0, -3});
  walker.set_tag("WalkerTag");

  ObjectId ignore;
  // Turns the name in the table into an id, which exists only once the scene is built. Returning
  // true keeps the walk going; with a null name, ignore stays the default id.
  f.world->walk([&](SceneObject& o) {
    if (c.ignore && o.name() == c.ignore) ignore = o.id();
    return true;
  });
  // No step has run yet, so the query must find objects that were only just made. It also goes
  // through the free function that takes the world, while the later tests call the physics system
  // directly.
  std::optional<LineHit> hit = line_test(*f.world, c.from, c.to, ignore);
  if (!c.hits) {
    // The streamed text is evaluated only if the check fails, which is when hit holds a value, so
    // reading it here is fine.
    EXPECT_FALSE(hit) << "hit " << f.world->get(hit->object)->name();
    return;
  }
  ASSERT_TRUE(hit);
  SceneObject* o = f.world->get(hit->object);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->name(), c.hits);
  // Compared with the object's present tag, not a fixed string, because the floor is tagged
  // "Ground" by the fixture and does not follow the pattern of the others.
  EXPECT_EQ(hit->tag, o->tag());
  EXPECT_NEAR(distance(hit->point, c.point), 0.0f, 1e-3f) << hit->point.x << " " << hit->point.y << " " << hit->point.z;
  EXPECT_NEAR(distance(hit->normal, c.normal), 0.0f, 1e-3f);
  EXPECT_NEAR(hit->distance, distance(c.from, c.point), 1e-3f);
}

// Expected points follow from the scene in the test above, so moving or resizing an object there
// means working out its rows again. For example, the walker stands at z = -3 with radius 0.4,
// which puts the front of its capsule at -2.6.
const LineCase kLines[] = {
    {"PassesThroughTriggersToTheBoxBehind", {0, 0.5f, 0}, {0, 0.5f, 10}, nullptr, "Crate", {0, 0.5f, 4.5f}, {0, 0, -1}},
    {"StopsAtItsEnd", {0, 0.5f, 0}, {0, 0.5f, 4.4f}, nullptr, nullptr, {}, {}},
    {"MeetsATurnedBoxOnItsTurnedFace", {6, 0.5f, 0}, {14, 0.5f, 0}, nullptr, "Pillar", {10 - 1.1547f, 0.5f, 0},
     {-0.8660f, 0, 0.5f}},
    {"MeetsAScaledBoxAtItsScaledFace", {0, 0.5f, 0}, {-10, 0.5f, 0}, nullptr, "Block", {-4, 0.5f, 0}, {1, 0, 0}},
    {"MeetsASphere", {0, 0.5f, -1}, {0, 0.5f, -10}, nullptr, "Ball", {0, 0.5f, -4}, {0, 0, 1}},
    {"MeetsAMeshFromTheMeshSource", {1.5f, 10, 1.5f}, {1.5f, 0, 1.5f}, nullptr, "Roof", {1.5f, 3, 1.5f}, {0, 1, 0}},
    {"PassesBesideAScaledMeshToTheFloor", {2.5f, 10, 2.5f}, {2.5f, -5, 2.5f}, nullptr, "Floor", {2.5f, 0, 2.5f},
     {0, 1, 0}},
    {"MeetsACharacterMoversCapsule", {3, 1, 0}, {3, 1, -10}, nullptr, "Walker", {3, 1, -2.6f}, {0, 0, 1}},
    {"PassesThroughTheObjectItIgnores", {3, 1, 0}, {3, 1, -10}, "Walker", nullptr, {}, {}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, PhysicsLineTests, ::testing::ValuesIn(kLines),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(PhysicsLineTest, SeesWhatMovedOrSwitchedOffSinceTheLastStep) {
  PhysicsFixture f;
  SceneObject& crate = f.make("Crate", {0, 0, 5}, [](SceneObject& o) { PhysicsFixture::box(o, {1, 1, 1}); });
  // Lets physics take in the crate at z = 5 first, so the queries below must notice changes to a
  // collider it already knows.
  f.steps(1);
  crate.set_position({0, 0, 3});
  std::optional<LineHit> hit = f.physics->line_test({0, 0, 0}, {0, 0, 10});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
  // Stretching the box to 3 m along z moves its near face from 3 - 0.5 = 2.5 to 3 - 1.5 = 1.5.
  crate.get<Collider>()->size = {1, 1, 3};
  hit = f.physics->line_test({0, 0, 0}, {0, 0, 10});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.z, 1.5f, 1e-3f);
  crate.get<Collider>()->set_enabled(false);
  EXPECT_FALSE(f.physics->line_test({0, 0, 0}, {0, 0, 10}));
}

// Four colliders stand in a row along z, each unusable for a different reason. Each repaired one
// is switched off again before the next is tried, since it would otherwise block the line to those
// behind it.
TEST(PhysicsLineTest, CollidersThatMakeNoShapeAreReportedAndTakePartOnceFixed) {
  PhysicsFixture f;
  Problems& problems = f.world->problems();
  problems.set_sink({});
  SceneObject& odd = f.make("Odd", {0, 0, 3}, [](SceneObject& o) { o.add<Collider>().shape = "cylinder"; });
  SceneObject& flat = f.make("Flat", {0, 0, 6}, [](SceneObject& o) { PhysicsFixture::box(o, {1, 0, 1}); });
  SceneObject& broken = f.make("Broken", {0, 0, 9}, [](SceneObject& o) {
    Collider& c = o.add<Collider>();
    c.shape = "mesh";
    // Copies the quad because quad() hands out a const mesh. Its four vertices allow indices 0 to
    // 3, so 7 is out of range.
    auto m = std::make_shared<TriangleMesh>(*quad());
    m->indices[4] = 7;
    c.set_triangles(m);
  });
  SceneObject& unnamed = f.make("Unnamed", {0, 0, 12}, [](SceneObject& o) {
    Collider& c = o.add<Collider>();
    c.shape = "mesh";
    c.mesh.name = "ramp";  // there is no mesh source
  });
  f.steps(3);  // said once, not every step
  // The whole list is compared, so the order of creation counts, and a message repeated in the
  // second or third step would fail the test.
  EXPECT_EQ(problems.lines(), (std::vector<std::string>{
                                  "/Odd: Collider: unknown shape \"cylinder\" (box, sphere, capsule or mesh); it takes no part in physics",
                                  "/Flat: Collider: a box's size must be above zero along x, y and z; it takes no part in physics",
                                  "/Broken: Collider: bad mesh: index 4 names vertex 7 of 4; it takes no part in physics",
                                  "/Unnamed: Collider: there is no mesh named \"ramp\"; it takes no part in physics"}));
  Vec3 from{0, 0, 0}, to{0, 0, 20};
  // The line passes through the centres of all four objects, so a collider that still had some
  // shape would show up here.
  EXPECT_FALSE(f.physics->line_test(from, to));

  odd.get<Collider>()->shape = "box";
  EXPECT_EQ(f.physics->line_test(from, to)->object, odd.id());
  odd.get<Collider>()->set_enabled(false);
  flat.get<Collider>()->size = {1, 1, 1};
  EXPECT_EQ(f.physics->line_test(from, to)->object, flat.id());
  flat.get<Collider>()->set_enabled(false);
  broken.get<Collider>()->set_triangles(quad());
  broken.set_rotation(Quat::euler(90, 0, 0));  // stand the quad up across the line
  EXPECT_EQ(f.physics->line_test(from, to)->object, broken.id());
  (void)unnamed;
}

// A ball placed among a crate (2 m box at z = 5), a round post (sphere r 0.5 at x = 4), a trigger
// volume and a walker: it is refused only where it sinks into something solid.
TEST(PhysicsSphereTest, FindsWhatABallWouldSinkIntoAndNothingItOnlyTouches) {
  PhysicsFixture f;
  SceneObject& crate = f.make("Crate", {0, 1, 5}, [](SceneObject& o) { PhysicsFixture::box(o, {2, 2, 2}); });
  SceneObject& post = f.make("Post", {4, 1, 0}, [](SceneObject& o) { PhysicsFixture::sphere(o, 0.5f); });
  f.make("Zone", {-4, 1, 0}, [](SceneObject& o) { PhysicsFixture::box(o, {2, 2, 2}, true); });
  SceneObject& walker = f.walker({0, 0, -4});
  f.steps(1);
  struct Case {
    const char* what;
    Vec3 centre;
    float radius;
    ObjectId ignore;
    const SceneObject* sinks_into;
  };
  // Each near miss sits close to a hit. The crate's face is at z = 4: a ball at 3.8 with radius
  // 0.3 reaches 4.1, one at 3.6 only 3.9. At the post the radii add up to 0.9: the offset (0.6,
  // 0.6) is 0.85 away and sinks in, while 1.2 stays clear.
  for (const Case& c : {Case{"inside the crate", {0, 1, 5}, 0.3f, {}, &crate},
                        Case{"reaching into the crate's face", {0, 1, 3.8f}, 0.3f, {}, &crate},
                        Case{"short of the crate's face", {0, 1, 3.6f}, 0.3f, {}, nullptr},
                        Case{"into the post's curve", {4, 1.6f, 0.6f}, 0.4f, {}, &post},
                        Case{"beside the post", {4, 1, 1.2f}, 0.4f, {}, nullptr},
                        Case{"in a trigger volume", {-4, 1, 0}, 0.5f, {}, nullptr},
                        Case{"on a walker", {0, 1, -4}, 0.3f, {}, &walker},
                        Case{"on a walker it ignores", {0, 1, -4}, 0.3f, walker.id(), nullptr},
                        Case{"inside the crate, ignoring the walker", {0, 1, 5}, 0.3f, walker.id(), &crate}}) {
    std::optional<ObjectId> hit = f.physics->sphere_test(c.centre, c.radius, c.ignore);
    if (c.sinks_into) {
      ASSERT_TRUE(hit) << c.what;
      EXPECT_EQ(*hit, c.sinks_into->id()) << c.what;
    } else {
      EXPECT_FALSE(hit) << c.what;
    }
  }
  crate.set_position({0, 1, 20});  // moved since the last step: the test sees it where it is now
  EXPECT_FALSE(f.physics->sphere_test({0, 1, 5}, 0.3f));
}

}  // namespace
}  // namespace fd::test
