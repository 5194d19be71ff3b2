// Timed sequences and delayed calls: scaled time, pausing, stopping with their object.
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_test_support.h"

namespace fd::test {
namespace {

// Runs coroutine sequences and delayed calls in a real world and counts frames of a sixtieth of a
// second to see on which one a step happens. A case starts sequences with start_routine or calls
// with invoke, moves the clock with run(), then reads the counters kept by Sequencer and Tracer.
// Both kinds of waiting belong to the world's scheduler, whose counts show whether stopping or
// destroying an object left something behind. Between runs the cases change the time scale, cover
// the game with a page, or switch objects and components off.
constexpr float kDt = 1.0f / 60.0f;

class TimedSequences : public ::testing::Test {
 protected:
  void SetUp() override {
    register_test_types(registry);
    Tracer::trace = &trace;
  }
  Sequencer& sequencer(const char* name = "S") { return world.create_object(name).add<Sequencer>(); }
  // Time moves here by whole frames, so 30 frames make half a second at scale 1, and a delay of
  // 0.1 s takes 6.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) world.frame(kDt);
  }
  TypeRegistry registry;
  Trace trace;
  World world{registry};
};

TEST_F(TimedSequences, AWaitEndsOnTheFirstFrameThatReachesItsScaledTime) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(3));
  run(29);
  EXPECT_EQ(s.steps, 0);
  run(1);  // frame 30: exactly 0.5 s
  EXPECT_EQ(s.steps, 1);
  // A wait starts when the one before it ends, so the three end on frames 30, 60 and 90, the last
  // at 1.5 s.
  run(60);
  EXPECT_EQ(s.steps, 3);
  EXPECT_TRUE(s.finished);
  EXPECT_EQ(world.scheduler().running_count(), 0u);
  ASSERT_EQ(s.resumed_at.size(), 3u);
  EXPECT_NEAR(s.resumed_at[2], 1.5, 1e-6);
}

// After its wait, switches another object off (ending its sequences) and starts a sequence on a
// third, which takes the slot just freed.
class Stopper : public Component {
 public:
  // Both pointers are filled in by the case and used when the wait ends, so they must be set, and
  // their objects alive, by then.
  SceneObject* target = nullptr;
  Sequencer* fresh = nullptr;
  Routine StopThenStart() {
    co_await wait(0.5f);
    target->set_active(false);
    fresh->start_routine(fresh->EveryHalfSecond(1));
  }
};

TEST_F(TimedSequences, WaitsEndingInOneFrameRunInOrderAndOnesStoppedOrStartedThereDoNot) {
  registry.add<Stopper>("Stopper");
  Sequencer& first = sequencer("First");
  first.start_routine(first.EveryHalfSecond(1));
  Stopper& stopper = world.create_object("Stopper").add<Stopper>();
  Sequencer& target = sequencer("Target");
  Sequencer& fresh = sequencer("Fresh");
  stopper.target = &target.object();
  stopper.fresh = &fresh;
  stopper.start_routine(stopper.StopThenStart());
  target.start_routine(target.EveryHalfSecond(1));  // due in the same frame, after the stopper's
  run(30);
  EXPECT_EQ(first.steps, 1);
  // The target's wait was due on frame 30 as well, but the stopper was started earlier, resumes
  // earlier and switches the target off before its turn.
  EXPECT_EQ(target.steps, 0);
  EXPECT_EQ(fresh.steps, 0);
  // Fresh began its half second on frame 30, so 29 more frames reach 59 and the next one ends it.
  // The target must stay at 0 even though its old slot is in use again.
  run(29);
  EXPECT_EQ(fresh.steps, 0);
  run(1);
  EXPECT_EQ(fresh.steps, 1);
  EXPECT_EQ(target.steps, 0);
}

TEST_F(TimedSequences, TimeScaleZeroFreezesWaitsAndDelayedCallsButNotFrameWaits) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(1));
  Sequencer& each = sequencer("Each");
  each.start_routine(each.EachFrame());
  Tracer& t = world.create_object("T").add<Tracer>();
  t.invoke("Ping", 0.25f);
  world.set_time_scale(0);
  run(600);
  EXPECT_EQ(s.steps, 0);
  EXPECT_EQ(t.pings, 0);
  // next_frame counts frames and not scaled time, so this sequence takes a step in all 600 frozen
  // frames.
  EXPECT_EQ(each.steps, 600);
  world.set_time_scale(1);
  // The full half second is still to run: the frozen frames took nothing off the wait or the
  // delayed call.
  run(30);
  EXPECT_EQ(s.steps, 1);
  EXPECT_EQ(t.pings, 1);
}

// The game may set its time scale under the page (a scene's first frame sets 1): time still stands
// until the page goes, and then runs at the scale last set.
TEST_F(TimedSequences, APageOverTheGameStopsGameTimeWhateverTheTimeScaleAndKeysReadReleased) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(1));
  world.input().set_key("Escape", true);
  world.app().set_covered(true);
  run(1);
  EXPECT_FALSE(world.input().key("Escape"));
  EXPECT_FALSE(world.input().key_went_down("Escape"));
  world.set_time_scale(1);
  run(600);
  EXPECT_EQ(s.steps, 0);
  // The two scales differ while the page is up: time_scale() reports what the game last set, and
  // frame_time_scale() what the frame really used.
  EXPECT_EQ(world.frame_time_scale(), 0.0f);
  EXPECT_EQ(world.time_scale(), 1.0f);
  world.set_time_scale(0.5f);
  world.app().set_covered(false);
  run(1);
  EXPECT_TRUE(world.input().key("Escape"));
  EXPECT_FALSE(world.input().key_went_down("Escape"));  // held through the page: no new press
  // With the frame before it this makes 59 frames at half scale, or about 0.492 s. The sixtieth
  // reaches 0.5 s, so the 601 covered frames added no time.
  run(58);
  EXPECT_EQ(s.steps, 0);
  run(1);
  EXPECT_EQ(s.steps, 1);
}

TEST_F(TimedSequences, HalfTimeScaleTakesTwiceAsManyFrames) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(1));
  world.set_time_scale(0.5f);
  run(59);
  EXPECT_EQ(s.steps, 0);
  run(1);
  EXPECT_EQ(s.steps, 1);
}

TEST_F(TimedSequences, ASequenceEndsForGoodWhenItsObjectIsMadeInactive) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(4));
  run(30);
  ASSERT_EQ(s.steps, 1);
  s.object().set_active(false);
  // The sequence is dropped inside set_active, with no frame needed in between.
  EXPECT_EQ(world.scheduler().running_count(), 0u);
  s.object().set_active(true);
  // Long enough for the three waits that were left, 90 frames in all, so a sequence that had
  // merely been paused would show up in steps.
  run(120);
  EXPECT_EQ(s.steps, 1);
  EXPECT_FALSE(s.finished);
}

TEST_F(TimedSequences, ASequenceThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
  Sequencer& s = sequencer();
  s.start_routine(s.StopsItsOwnObject());
  run(60);
  // Deactivation does not cut the body short: it runs on to its next co_await, so the first
  // increment counts and the second is never reached.
  EXPECT_EQ(s.steps, 1);
  EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST_F(TimedSequences, DeactivatingAParentStopsTheSequencesOfItsChildren) {
  SceneObject& parent = world.create_object("P");
  Sequencer& s = world.create_object("C", parent.id()).add<Sequencer>();
  s.start_routine(s.EachFrame());
  run(3);
  parent.set_active(false);
  // Off and on again with no frame between. The child's sequence must already be gone, or steps
  // would reach 6.
  parent.set_active(true);
  run(3);
  EXPECT_EQ(s.steps, 3);
}

TEST_F(TimedSequences, DisablingTheComponentDoesNotStopItsSequence) {
  Sequencer& s = sequencer();
  s.start_routine(s.EveryHalfSecond(1));
  // Sequences depend on the object being active, not on the component's enabled flag.
  s.set_enabled(false);
  run(30);
  EXPECT_EQ(s.steps, 1);
}

TEST_F(TimedSequences, AnAwaitedSequenceRunsToItsEndInsideTheAwaitingOne) {
  Sequencer& s = sequencer();
  s.start_routine(s.Nested());
  run(60);  // two half-second waits end on frame 60
  // The inner sequence ends on frame 60 and the outer one goes on within that frame to its
  // next_frame, which ends on frame 61 and gives the third step.
  EXPECT_EQ(s.steps, 2);
  run(1);
  EXPECT_EQ(s.steps, 3);
  EXPECT_EQ(world.scheduler().running_count(), 0u);
}

TEST_F(TimedSequences, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  Sequencer& s = sequencer();
  s.object().set_active(false);
  // A refused start hands back a null id, and the sequence's body never takes a step.
  EXPECT_TRUE(s.start_routine(s.EachFrame()).is_null());
  EXPECT_EQ(world.scheduler().running_count(), 0u);
  EXPECT_FALSE(world.log().lines().empty());
}

TEST_F(TimedSequences, DestroyingTheObjectStopsSequencesAndCancelsDelayedCalls) {
  Sequencer& s = sequencer();
  s.start_routine(s.EachFrame());
  Tracer& t = world.create_object("T").add<Tracer>();
  t.invoke("Ping", 0.1f);
  world.destroy(s.object().id());
  world.destroy(t.object().id());
  run(1);
  EXPECT_EQ(world.scheduler().running_count(), 0u);
  EXPECT_EQ(world.scheduler().pending_call_count(), 0u);
  // Far beyond the 6 frames the delay needed, so a call that outlived its object would have run by
  // now.
  run(30);
  EXPECT_EQ(std::count(trace.events.begin(), trace.events.end(), "t:Ping"), 0);
}

TEST_F(TimedSequences, DelayedCallsRunByNameInDueOrderAndSurviveDeactivation) {
  Tracer& a = world.create_object("A").add<Tracer>();
  a.label = "a";
  Tracer& b = world.create_object("B").add<Tracer>();
  b.label = "b";
  // Asked for first but due second, so the expected order can come only from the due times.
  a.invoke("Ping", 0.2f);
  b.invoke("Ping", 0.1f);
  a.object().set_active(false);  // only destruction cancels a delayed call
  trace.clear();
  // Twelve frames are 0.2 s: b's call falls due on frame 6 and a's on the last one.
  for (int i = 0; i < 12; ++i) world.frame(kDt);
  std::vector<std::string> pings;
  for (auto& e : trace.events) if (e.ends_with(":Ping")) pings.push_back(e);
  EXPECT_EQ(pings, (std::vector<std::string>{"b:Ping", "a:Ping"}));
}

TEST_F(TimedSequences, CancellingADelayedCallKeepsTheOthers) {
  Tracer& a = world.create_object("A").add<Tracer>();
  a.invoke("Ping", 0.1f);
  a.invoke("Ping", 0.2f);
  EXPECT_TRUE(a.is_invoking("Ping"));
  a.cancel_invoke("Ping");
  // One cancel removes both queued calls of that name, and asking without a name then finds
  // nothing pending on the component.
  EXPECT_FALSE(a.is_invoking());
  a.invoke("Ping", 0.3f);
  // Half a second covers all three delays, so a single ping means that the two cancelled calls
  // stayed cancelled and the later one ran.
  run(30);
  EXPECT_EQ(a.pings, 1);
}

TEST_F(TimedSequences, ADelayedCallOfZeroSecondsWaitsForTheNextFrame) {
  Tracer& a = world.create_object("A").add<Tracer>();
  // Asked for from inside the first frame's update, so the call could have run in that same frame;
  // it must be held over to the second.
  a.on_update_once = [](Tracer& self) { self.invoke("Ping", 0); };
  run(1);
  EXPECT_EQ(a.pings, 0);
  run(1);
  EXPECT_EQ(a.pings, 1);
}

}  // namespace
}  // namespace fd::test
