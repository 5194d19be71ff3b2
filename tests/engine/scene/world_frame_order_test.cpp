// The order in which the world calls components, frame by frame.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// Pins down the order of hook calls by comparing whole traces, so a missing, extra or misplaced
// call fails a case. A row of kCases sets up a world, names how many frames of a sixtieth of a
// second to run and lists the expected "label:hook" entries; calls made during setup are part of
// that list. One parameterised test runs the rows, and a tracer's on_update_once lets a row act in
// the middle of a frame. Two separate tests cover fixed steps under a time scale and the limits on
// frame time and scale.
constexpr float kDt = 1.0f / 60.0f;

struct FrameOrderCase {
  // Becomes part of the test's name, so it must be unique among the rows and made of letters and
  // digits.
  const char* name;
  // Sets up the world between frames; returns nothing, acts through the world.
  std::function<void(World&)> setup;
  int frames;
  std::vector<std::string> expected;
};

// gtest prints a case by its name rather than as raw bytes.
[[maybe_unused]] void PrintTo(const FrameOrderCase& c, std::ostream* os) { *os << c.name; }

// Fields are set before the creation call, as a scene load does.
template <class T = Tracer>
T& add_tracer(World& w, const std::string& object, const std::string& label, ObjectId parent = {}) {
  // Holds the creation hooks back until the label is set. Without it on_create would log the
  // default label, "t:create", in place of "a:create".
  w.begin_construction();
  SceneObject& o = w.create_object(object, parent);
  T& t = o.add<T>();
  t.label = label;
  w.end_construction();
  return t;
}

class WorldFrameOrder : public ::testing::TestWithParam<FrameOrderCase> {
 protected:
  void SetUp() override {
    register_test_types(registry);
    Tracer::trace = &trace;
  }
  TypeRegistry registry;
  Trace trace;
};

TEST_P(WorldFrameOrder, CallsHooksInTheFrameContractOrder) {
  const FrameOrderCase& c = GetParam();
  World world(registry);
  c.setup(world);
  for (int i = 0; i < c.frames; ++i) world.frame(kDt);
  // Compared while the world is still alive, so whatever its teardown does is not part of the
  // expected list.
  EXPECT_EQ(trace.events, c.expected);
}

const FrameOrderCase kCases[] = {
    {"CreatedBetweenFramesStartsBeforeItsFirstUpdate",
     [](World& w) { add_tracer(w, "A", "a"); },
     2,
     {"a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}},
    {"EveryFirstFrameCallOfAFrameComesBeforeAnyUpdate",
     [](World& w) { add_tracer(w, "A", "a"); add_tracer(w, "B", "b"); },
     1,
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "b:update", "a:late",
      "b:late"}},
    {"CreatedDuringUpdateGetsCreationAtOnceAndFirstFrameNextFrame",
     [](World& w) {
       // B is created and enabled on the spot, inside A's update, but has no start, update or late
       // call until the next frame.
       add_tracer(w, "A", "a").on_update_once = [&w](Tracer&) { add_tracer(w, "B", "b"); };
     },
     2,
     {"a:create", "a:enable", "a:start", "a:update", "b:create", "b:enable", "a:late", "b:start", "a:update",
      "b:update", "a:late", "b:late"}},
    {"DestroyedDuringUpdateGoesAtTheEndOfTheFrame",
     [](World& w) {
       // A has no late call after its update: once marked for destruction it is skipped, and its
       // disable and destroy come after B's late call, at the end of the frame.
       Tracer& a = add_tracer(w, "A", "a");
       add_tracer(w, "B", "b");
       a.on_update_once = [&w](Tracer& self) { w.destroy(self.object().id()); };
     },
     2,
     {"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:update", "b:update", "b:late",
      "a:disable", "a:destroy", "b:update", "b:late"}},
    {"DisabledComponentIsCreatedButSkippedAndStartsWhenFirstEnabled",
     [](World& w) {
       w.begin_construction();  // as a scene file with "enabled": false
       Tracer& a = w.create_object("A").add<Tracer>();
       a.label = "a";
       a.set_enabled(false);
       w.end_construction();
       // B enables A in mid-frame, so a:enable comes at once while a:start waits for the next
       // frame. There A goes ahead of B again, as it was created first.
       add_tracer(w, "B", "b").on_update_once = [&a](Tracer&) { a.set_enabled(true); };
     },
     2,
     {"a:create", "b:create", "b:enable", "b:start", "b:update", "a:enable", "b:late", "a:start", "a:update",
      "b:update", "a:late", "b:late"}},
    {"InactiveObjectIsNotCreatedUntilActivated",
     [](World& w) {
       Tracer& a = add_tracer(w, "A", "a");
       SceneObject& hidden = w.create_object("Hidden");
       // Switched off before H is added beneath it, so H's creation hooks are held back until the
       // update of A activates the parent.
       hidden.set_active(false);
       add_tracer(w, "H", "h", hidden.id());
       a.on_update_once = [&w, id = hidden.id()](Tracer&) { w.get(id)->set_active(true); };
     },
     2,
     {"a:create", "a:enable", "a:start", "a:update", "h:create", "h:enable", "a:late", "h:start", "a:update",
      "h:update", "a:late", "h:late"}},
    {"DeactivatingAParentDisablesItsChildrenAndStopsTheirSteps",
     [](World& w) {
       Tracer& p = add_tracer(w, "P", "p");
       add_tracer(w, "C", "c", p.object().id());
       // Takes effect inside P's update: both disable calls follow at once, C loses the update it
       // was about to get, and the second frame adds nothing.
       p.on_update_once = [](Tracer& self) { self.object().set_active(false); };
     },
     2,
     {"p:create", "p:enable", "c:create", "c:enable", "p:start", "c:start", "p:update", "p:disable", "c:disable"}},
    {"DestroyingAParentDestroysChildrenFirst",
     [](World& w) {
       Tracer& p = add_tracer(w, "P", "p");
       add_tracer(w, "C", "c", p.object().id());
       // Destroyed before the first frame runs, so neither tracer gets a start or an update. The
       // child's disable and destroy both come before the parent's.
       w.destroy(p.object().id());
     },
     1,
     {"p:create", "p:enable", "c:create", "c:enable", "c:disable", "c:destroy", "p:disable", "p:destroy"}},
    {"FixedStepsRunBeforeFirstFrameCallsAndFollowScaledTime",
     [](World& w) { add_tracer<FixedTracer>(w, "A", "a"); },
     // Frames of 1/60 s: 0.0167 s after frame 1 (no step yet), 0.033 s after frame 2 (one step),
     // 0.05 s after frame 3 (a second step).
     3,
     {"a:create", "a:enable", "a:start", "a:update", "a:late", "a:fixed", "a:update", "a:late", "a:fixed",
      "a:update", "a:late"}},
};

// Uses the row's name as the test's suffix in place of a bare index, so a failure tells which rule
// of the order broke.
INSTANTIATE_TEST_SUITE_P(Cases, WorldFrameOrder, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WorldFixedSteps, TimeScaleZeroRunsNoFixedStep) {
  TypeRegistry registry;
  register_test_types(registry);
  Trace trace;
  Tracer::trace = &trace;
  World world(registry);
  add_tracer<FixedTracer>(world, "A", "a");
  world.set_time_scale(0);
  // Half a second of real frames at scale 0. None of it may be saved up, or the steps owed would
  // surface once the scale is 1 again and push the count past fifty.
  for (int i = 0; i < 30; ++i) world.frame(kDt);
  EXPECT_EQ(std::count(trace.events.begin(), trace.events.end(), "a:fixed"), 0);
  world.set_time_scale(1);
  for (int i = 0; i < 60; ++i) world.frame(kDt);
  // One second of scaled time is fifty steps of 0.02 s (give or take the step straddling the end).
  auto fixed = std::count(trace.events.begin(), trace.events.end(), "a:fixed");
  EXPECT_GE(fixed, 49);
  EXPECT_LE(fixed, 50);
}

TEST(WorldTime, FrameTimeIsClampedAndScaled) {
  TypeRegistry registry;
  World world(registry);
  world.set_time_scale(0.5f);
  world.frame(1.0f);  // a stall of a whole second counts as 0.1 s
  EXPECT_FLOAT_EQ(world.time().unscaled_delta, 0.1f);
  // The clamp comes before the scale: 1 s is cut to 0.1 s, then halved to 0.05 s. Scaling first
  // would give 0.5 s, cut to 0.1 s.
  EXPECT_FLOAT_EQ(world.time().delta, 0.05f);
  // The clock is a double that adds up float deltas, so the expected value is the float 0.05
  // widened, which differs slightly from the double 0.05.
  EXPECT_DOUBLE_EQ(world.time().time, double(0.05f));
  // A negative scale is raised to zero, so game time can stand still but not run backwards.
  world.set_time_scale(-3);
  EXPECT_EQ(world.time_scale(), 0.0f);
}

}  // namespace
}  // namespace fd::test
