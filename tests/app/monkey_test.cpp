#include "app/monkey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/data/asset_registry.h"
#include "engine/data/json_scene_source.h"
#include "engine/scene/world.h"
#include "tests/engine/store/memory_store.h"

namespace fd {
namespace {

// Counts what reached the game, the way the game reads it.
struct Seen {
  int touches = 0, keys = 0, buttons = 0, sticks = 0, mouse = 0;
};
Seen g_seen;

class InputWatcher : public Component {
 public:
  void update() override {
    const InputState& in = world().input();
    g_seen.touches += int(in.touches().size());
    for (const char* k : {"W", "A", "S", "D", "Space", "Escape", "LeftShift"}) g_seen.keys += in.key(k);
    for (const char* b : {"Jump", "Sprint", "Fire1"}) g_seen.buttons += in.button(b);
    g_seen.sticks += in.axis("Horizontal") != 0 || in.axis("Vertical") != 0;
    g_seen.mouse += in.axis("Mouse X") != 0 || in.axis("Mouse Y") != 0;
  }
  static void describe(TypeBuilder<InputWatcher>&) {}
};

// Faults that show after a while of play, as the ones the monkey hunts do.
class LateFault : public Component {
 public:
  int32_t AfterFrames = 90;
  bool Nan = false;  // else it reports a problem
  void update() override {
    if (++frames_ != AfterFrames) return;
    if (Nan) object().set_local_position({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    else report_problem("the sofa has no cushions");
  }
  static void describe(TypeBuilder<LateFault>& t) { t.field("AfterFrames", &LateFault::AfterFrames).field("Nan", &LateFault::Nan); }

 private:
  int32_t frames_ = 0;
};

// A fault that only input finds: the fifth frame with a finger on the screen.
class TouchFault : public Component {
 public:
  void update() override {
    if (!world().input().touches().empty() && ++touched_ == 5) report_problem("the vase fell over");
  }
  static void describe(TypeBuilder<TouchFault>&) {}

 private:
  int touched_ = 0;
};

class MonkeyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    types.add<InputWatcher>("InputWatcher");
    types.add<LateFault>("LateFault");
    types.add<TouchFault>("TouchFault");
    source.use_files({
        {"scenes/Calm.json", R"({"objects": [{"name": "Room", "components": [{"type": "InputWatcher"}]}]})"},
        {"scenes/Problem.json",
         R"({"objects": [{"name": "Sofa", "components": [{"type": "LateFault", "AfterFrames": 90}]}]})"},
        {"scenes/Nan.json", R"({"objects": [{"name": "Hall", "children": [{"name": "Lamp",
             "components": [{"type": "LateFault", "AfterFrames": 45, "Nan": true}]}]}]})"},
        {"scenes/Vase.json", R"({"objects": [{"name": "Vase", "components": [{"type": "TouchFault"}]}]})"},
    });
    world.set_scene_source(&source);
    world.problems().set_sink({});
    g_seen = {};
  }
  int run(std::vector<std::string> scenes, double seconds, uint64_t seed = 7) {
    MonkeyOptions options;
    options.scenes = std::move(scenes);
    options.wall_seconds = seconds;
    options.seed = seed;
    return run_monkey(world, options, out, err);
  }

  TypeRegistry types;
  AssetRegistry assets;
  JsonSceneSource source{types, assets, "/fixture"};
  World world{types, test::with_memory_store()};
  std::ostringstream out, err;
};

TEST_F(MonkeyRun, PlaysACalmSceneToTheEndWithEveryKindOfInput) {
  ASSERT_EQ(run({"Calm"}, 1.5), 0) << err.str();
  EXPECT_NE(out.str().find("no fault (seed 7)"), std::string::npos) << out.str();
  // A monkey that sends nothing would pass every scene: each kind of input must reach the game.
  EXPECT_GT(g_seen.touches, 0);
  EXPECT_GT(g_seen.keys, 0);
  EXPECT_GT(g_seen.buttons, 0);
  EXPECT_GT(g_seen.sticks, 0);
  EXPECT_GT(g_seen.mouse, 0);
}

TEST_F(MonkeyRun, StopsAtTheFirstFaultNamingTheSeedTheFrameAndTheScene) {
  struct Case {
    const char* scene;
    const char* says;
    const char* frame;
  } cases[] = {
      {"Problem", "a problem was reported: ", "fault at frame 89 "},
      // The transform refuses the value and says who wrote it; the monkey stops at that report.
      {"Nan", "/Hall/Lamp: a non-finite position written by LateFault", "fault at frame 44 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    err.str("");
    EXPECT_EQ(run({c.scene}, 30, 3), 1);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(c.frame), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("seed 3"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(std::string("scene ") + c.scene), std::string::npos) << err.str();
  }
}

TEST_F(MonkeyRun, TheSameSeedReplaysTheSameFaultAndAnotherSeedPlaysDifferently) {
  // The fault waits for the monkey's own fingers, so its frame is the random input's doing.
  auto fault_of = [&](uint64_t seed) {
    err.str("");
    EXPECT_EQ(run({"Vase"}, 30, seed), 1);
    EXPECT_NE(err.str().find("the vase fell over"), std::string::npos) << err.str();
    return err.str();
  };
  const std::string first = fault_of(11);
  EXPECT_EQ(fault_of(11), first);
  EXPECT_NE(fault_of(12), first);
}

// A non-finite value written through a setter is refused there (and reported); what can still turn
// out non-finite is a world transform whose finite parts overflow together, which the monkey names.
TEST(MonkeyTransforms, NamesTheFirstObjectWhoseTransformIsNotFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    const char* expected;  // "" when all is finite
    bool refused;          // the setter refused a value and reported it
  } cases[] = {
      {"finite", {1, 2, 3}, Quat{}, {1, 1, 1}, "", false},
      {"nan position", {nan, 0, 0}, Quat{}, {1, 1, 1}, "", true},
      {"infinite rotation", {}, Quat{inf, 0, 0, 0}, {1, 1, 1}, "", true},
      {"nan scale", {}, Quat{}, {1, nan, 1}, "", true},
      // Each value finite, the product not: a huge parent scale times a huge offset.
      {"overflowing world position", {3e38f, 0, 0}, Quat{}, {1, 1, 1}, "/Parent/Child: world position is not finite",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeRegistry types;
    World world(types);
    world.problems().set_sink({});
    SceneObject& parent = world.create_object("Parent");
    parent.set_local_scale({10, 10, 10});
    SceneObject& child = world.create_object("Child", parent.id());
    child.set_local_position(c.position);
    child.set_local_rotation(c.rotation);
    child.set_local_scale(c.scale);
    world.create_object("After");
    EXPECT_EQ(first_non_finite_transform(world), c.expected);
    EXPECT_EQ(world.problems().contains("/Parent/Child: a non-finite"), c.refused);
  }
}

}  // namespace
}  // namespace fd
