// The authoring hook that calls its bindings a while after its first frame.
#include <gtest/gtest.h>

#include <memory>

#include "engine/kits/kits.h"
#include "engine/kits/start_call.h"
#include "engine/scene/world.h"

namespace fd {
namespace {

// Tests when StartCall fires by aiming its binding at a Counter, which records how often it was
// called and with what. The fixture registers the types and creates the target, hook() adds the
// caller, seconds() steps the world, and the tests then read the counter.
class Counter : public Component {
 public:
  int calls = 0;
  int last = 0;
  void Bump(int by) {
    ++calls;
    last = by;
  }
  static void describe(TypeBuilder<Counter>& t) { t.op("Bump", &Counter::Bump); }
};

class StartCallTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  StartCallTest() {
    register_kits_types(registry_);
    registry_.add<Counter>("Counter");
    world_ = std::make_unique<World>(registry_);
    counter_ = &world_->create_object("Target").add<Counter>();
  }
  StartCall& hook(float delay, const char* arg = "7") {
    SceneObject& o = world_->create_object("Hook");
    auto& call = o.add<StartCall>();
    call.delay = delay;
    // The type and op names must match those registered above; the argument is text, so "7" has to
    // arrive as the int 7.
    call.calls = {UiBinding{counter_->object().id(), "Counter", "Bump", arg}};
    return call;
  }
  void seconds(float s) {
    // Adding 0.5 rounds to the nearest frame, so float error can't drop one: 0.45 s gives 27
    // frames, 0.1 s gives 6.
    for (int i = 0; i < int(s / kFrame + 0.5f); ++i) world_->frame(kFrame);
  }

  TypeRegistry registry_;
  std::unique_ptr<World> world_;
  Counter* counter_ = nullptr;
};

TEST_F(StartCallTest, CallsItsBindingOnceAfterTheDelayWithItsArgument) {
  hook(0.5f);
  seconds(0.45f);
  EXPECT_EQ(counter_->calls, 0);
  seconds(0.1f);
  EXPECT_EQ(counter_->calls, 1);
  EXPECT_EQ(counter_->last, 7);
  seconds(2);
  EXPECT_EQ(counter_->calls, 1);
}

TEST_F(StartCallTest, WithoutDelayItCallsOnItsFirstFrame) {
  hook(0);
  EXPECT_EQ(counter_->calls, 0);  // not at creation
  world_->frame(kFrame);
  EXPECT_EQ(counter_->calls, 1);
}

TEST_F(StartCallTest, AnObjectMadeInactiveBeforeTheDelayNeverCalls) {
  StartCall& call = hook(0.5f);
  seconds(0.2f);
  // Frame 12 of a 30-frame delay; switching the object back on must not resume or restart the
  // countdown.
  call.object().set_active(false);
  seconds(1);
  call.object().set_active(true);
  seconds(1);
  EXPECT_EQ(counter_->calls, 0);
}

TEST_F(StartCallTest, TheDelayCountsScaledTime) {
  hook(0.5f);
  // One frame at normal speed starts the hook before time freezes; the 120 frozen frames must not
  // count towards its delay.
  world_->frame(kFrame);
  world_->set_time_scale(0);
  seconds(2);
  EXPECT_EQ(counter_->calls, 0);
  world_->set_time_scale(1);
  seconds(0.6f);
  EXPECT_EQ(counter_->calls, 1);
}

TEST_F(StartCallTest, ABadBindingIsNotCalled) {
  hook(0, "seven");  // Bump takes an int
  seconds(0.1f);
  EXPECT_EQ(counter_->calls, 0);
}

}  // namespace
}  // namespace fd
