// Systems run in the order their slots give in every step, whatever order they were added in, and are
// found by type.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// A system in slot S that writes "slot:hook" for every step it takes part in.
template <SystemSlot S>
class Recorder : public System {
 public:
  // The slot belongs to the type, so add_system takes no slot argument. Each S makes a distinct
  // type, which lets one world hold several recorders without meeting the one-system-per-type
  // assertion.
  static constexpr SystemSlot kFrameSlot = S;
  explicit Recorder(std::vector<std::string>& out) : out_(out) {}
  void begin_frame(World&) override { add("begin"); }
  void fixed_step(World&, float) override { add("fixed"); }
  void update(World&) override { add("update"); }
  void render(World&) override { add("render"); }
  void scene_unloaded(World&) override { add("unloaded"); }
  void scene_loaded(World&) override { add("loaded"); }

 private:
  // The slot is written as its number, so the Ui recorder's update reads "500:update".
  void add(const char* hook) { out_.push_back(std::to_string(int(S)) + ":" + hook); }
  std::vector<std::string>& out_;
};

// Takes part in the update step only, between the interface and the touch controls.
class UpdateOnly : public System {
 public:
  static constexpr SystemSlot kFrameSlot = just_after(SystemSlot::Ui);
  explicit UpdateOnly(std::vector<std::string>& out) : out_(out) {}
  // Uses the same "slot:hook" form as Recorder, so both kinds of system can be compared in one
  // list.
  void update(World&) override { out_.push_back(std::to_string(int(kFrameSlot)) + ":update"); }

 private:
  std::vector<std::string>& out_;
};

// Listed in the order the systems must run, because the expected log is built by walking this
// array. Positions also match the case numbers in add_in_order, so a new slot needs a change in
// both places.
constexpr std::array kSlots = {SystemSlot::Physics, SystemSlot::Ui, just_after(SystemSlot::Ui), SystemSlot::Render,
                               SystemSlot::InputDevices};

// The system type is a template argument and must be known at compile time, so a switch turns each
// runtime index into its own add_system call.
void add_in_order(World& world, const std::array<int, kSlots.size()>& order, std::vector<std::string>& out) {
  for (int which : order) {
    switch (which) {
      case 0: world.add_system<Recorder<SystemSlot::Physics>>(out); break;
      case 1: world.add_system<Recorder<SystemSlot::Ui>>(out); break;
      case 2: world.add_system<UpdateOnly>(out); break;
      case 3: world.add_system<Recorder<SystemSlot::Render>>(out); break;
      case 4: world.add_system<Recorder<SystemSlot::InputDevices>>(out); break;
    }
  }
}

TEST(WorldSystems, EveryOrderOfAddingRunsEachStepInSlotOrder) {
  // One frame of exactly one physics step, then a scene change between frames.
  std::vector<std::string> expected;
  // Hooks are the outer loop because every system finishes one step before any system starts the
  // next. Four recorders with six hooks each, plus the single update of UpdateOnly, make 25
  // entries.
  for (const char* hook : {"begin", "fixed", "update", "render", "unloaded", "loaded"}) {
    for (SystemSlot s : kSlots) {
      if (s == UpdateOnly::kFrameSlot && std::string_view(hook) != "update") continue;
      expected.push_back(std::to_string(int(s)) + ":" + hook);
    }
  }
  // next_permutation visits every order only when it starts from the sorted one; from any other
  // start it would stop early.
  std::array<int, kSlots.size()> order = {0, 1, 2, 3, 4};
  int orders = 0;
  do {
    TypeRegistry registry;
    World world(registry);
    FakeSceneSource scenes;
    scenes.scenes["Next"] = {1, [](World& w) { w.create_object("Thing"); }};
    world.set_scene_source(&scenes);
    std::vector<std::string> out;
    add_in_order(world, order, out);
    // The world's own step length as frame time gives one "fixed" entry per recorder; a longer
    // frame could hold more steps and break the comparison.
    world.frame(world.fixed_step());
    // Adds the "unloaded" entries of all recorders, followed by their "loaded" entries, after
    // those of the frame.
    ASSERT_TRUE(world.load_scene_now("Next"));
    ASSERT_EQ(out, expected) << "systems added in the order " << order[0] << order[1] << order[2] << order[3]
                             << order[4];
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  // 5! = 120, which shows that the loop really went through all the orders.
  EXPECT_EQ(orders, 120);
}

TEST(WorldSystems, AddSystemConstructsWithItsArgumentsAndReturnsTheSystem) {
  TypeRegistry registry;
  World world(registry);
  std::vector<std::string> out;
  auto& ui = world.add_system<Recorder<SystemSlot::Ui>>(out);
  EXPECT_EQ(world.system<Recorder<SystemSlot::Ui>>(), &ui);
  ui.update(world);  // the argument reached the constructor: it writes where the test looks
  EXPECT_EQ(out, std::vector<std::string>{"500:update"});
}

TEST(WorldSystems, LookupsFindSystemsAddedAfterAnEarlierLookupMissed) {
  TypeRegistry registry;
  World world(registry);
  std::vector<std::string> out;
  // These misses come first on purpose: a lookup that remembered "not found" for a type would fail
  // the checks made after the adds below.
  EXPECT_EQ(world.system<UpdateOnly>(), nullptr);
  EXPECT_EQ(world.system<System>(), nullptr);
  auto& physics = world.add_system<Recorder<SystemSlot::Physics>>(out);
  EXPECT_EQ(world.system<UpdateOnly>(), nullptr);
  // A lookup by base type finds a system of a derived type, while the lookup of the unrelated
  // UpdateOnly above still misses.
  EXPECT_EQ(world.system<System>(), &physics);
  auto& late = world.add_system<UpdateOnly>(out);
  EXPECT_EQ(world.system<UpdateOnly>(), &late);
  // A base type keeps answering the system added first.
  EXPECT_EQ(world.system<System>(), &physics);
  EXPECT_EQ(world.system<Recorder<SystemSlot::Physics>>(), &physics);
}

#ifndef NDEBUG
// Its slot differs from that of UpdateOnly, so the add inside update can't trip over a taken slot
// and reaches the mid-frame assertion. The pointer must be set before the first frame, since
// update dereferences it.
struct AddsInUpdate : System {
  static constexpr SystemSlot kFrameSlot = SystemSlot::Nav;
  std::vector<std::string>* out = nullptr;
  void update(World& w) override { w.add_system<UpdateOnly>(*out); }
};

// Built only without NDEBUG, since the standard assert disappears with it. Each EXPECT_DEATH body
// runs in a child process and makes its own World, so no case sees another's systems, and the text
// must match what the child prints to stderr.
TEST(WorldSystemsDeathTest, ASecondSystemOfOneTypeOrOneSlotOrOneAddedMidFrameAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TypeRegistry registry;
  std::vector<std::string> out;
  EXPECT_DEATH(
      {
        World world(registry);
        world.add_system<UpdateOnly>(out);
        world.add_system<UpdateOnly>(out);
      },
      "already has a system of this type");
  // Another type that claims a taken slot.
  struct AlsoAfterUi : UpdateOnly {
    using UpdateOnly::UpdateOnly;
  };
  // AlsoAfterUi inherits both the constructor and kFrameSlot. As a type of its own it gets past
  // the same-type check, so only the shared slot can stop it.
  EXPECT_DEATH(
      {
        World world(registry);
        world.add_system<UpdateOnly>(out);
        world.add_system<AlsoAfterUi>(out);
      },
      "two systems in one SystemSlot");
  EXPECT_DEATH(
      {
        World world(registry);
        world.add_system<AddsInUpdate>().out = &out;
        world.frame(0.01f);
      },
      "add systems between frames");
}
#endif

}  // namespace
}  // namespace fd::test
