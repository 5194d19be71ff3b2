// Objects that switch themselves off after a while, and the seconds counter.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/world/close_object.h"
#include "game/world/counter.h"
#include "game/world/object_off.h"
#include "tests/game/world/toggles_world.h"

namespace fd::toggles_test {
namespace {

// Seconds from now until `o` is inactive (or gone), checking after each frame; -1 if not within `limit`.
float seconds_until_off(World& w, ObjectId o, float limit = 10) {
  for (int i = 1; i <= int(limit / TogglesWorld::kFrame); ++i) {
    w.frame(TogglesWorld::kFrame);
    // Looked up again each frame, because the object may have been destroyed in the last one.
    SceneObject* obj = w.get(o);
    if (!obj || !obj->active_self()) return float(i) * TogglesWorld::kFrame;
  }
  return -1;
}

TEST_F(TogglesWorld, ANoticeClosesItselfOnceAfterItsSecondsAndPausingHoldsIt) {
  SceneObject& notice = object("Notice", false);
  notice.add<CloseObject>().CloseinGivenTime = 2;
  frames(30);  // hidden, nothing counts
  notice.set_active(true);
  // The count starts in the first frame after activation, so this frame runs before the pause to
  // show that a count already begun is held.
  frames(1);   // its first frame
  world->set_time_scale(0);
  frames(300);
  EXPECT_TRUE(notice.active_self());
  world->set_time_scale(1);
  EXPECT_NEAR(seconds_until_off(*world, notice.id()), 2.0f, 2 * kFrame);
  // Shown again, it stays: the close happens once in its life.
  notice.set_active(true);
  // Twice the closing time, so a second close would be seen.
  seconds(4);
  EXPECT_TRUE(notice.active_self());
}

class SwitchOff : public TogglesWorld {
 protected:
  ObjectOff& timed(bool destroy, bool off, bool active = true) {
    SceneObject& o = object("Timed", active);
    auto& c = o.add<ObjectOff>();
    c.timer = 1.5f;
    c.DestroyObj = destroy;
    c.Off = off;
    return c;
  }
};

TEST_F(SwitchOff, WithOffItHidesTimerSecondsAfterEveryActivation) {
  ObjectOff& c = timed(false, true, false);
  const ObjectId id = c.object().id();
  for (int showing = 0; showing < 3; ++showing) {
    SCOPED_TRACE(showing);
    world->get(id)->set_active(true);
    // The switch-off is scheduled in the first frame after activation, hence one frame on top of
    // the 1.5 s.
    EXPECT_NEAR(seconds_until_off(*world, id), 1.5f + kFrame, 2 * kFrame);
    // Hiding has to leave Stop cleared, so that the next showing starts afresh.
    EXPECT_FALSE(c.Stop);
    frames(20);
  }
}

TEST_F(SwitchOff, ShownAgainWhileItsSwitchOffIsPendingItStaysItsFullTime) {
  ObjectOff& c = timed(false, true);
  const ObjectId id = c.object().id();
  seconds(1);  // 0.5 s left of the first showing
  world->get(id)->set_active(false);
  world->get(id)->set_active(true);
  // The switch-off left from the first showing was due in 0.5 s; if it survived the hiding, the
  // time here would be about 0.5 s and not 1.5 s.
  EXPECT_NEAR(seconds_until_off(*world, id), 1.5f + kFrame, 2 * kFrame);
}

TEST_F(SwitchOff, WithDestroyItGoesAfterTheFirstShowing) {
  ObjectOff& c = timed(true, false);
  // The id is taken first, since c is no longer valid once the object is destroyed.
  const ObjectId id = c.object().id();
  frames(1);
  EXPECT_TRUE(c.Stop);
  // The first frame has already run above, so no extra frame is added.
  EXPECT_NEAR(seconds_until_off(*world, id), 1.5f, 2 * kFrame);
  EXPECT_TRUE(gone(id));
}

TEST_F(SwitchOff, WithNeitherFlagItStaysAndSchedulesNothingMore) {
  ObjectOff& c = timed(false, false);
  seconds(5);
  EXPECT_TRUE(c.object().active_self());
  EXPECT_TRUE(c.Stop);
  EXPECT_FALSE(c.is_invoking());
}

TEST_F(SwitchOff, PausingHoldsTheSwitchOff) {
  ObjectOff& c = timed(false, true);
  frames(30);
  world->set_time_scale(0);
  frames(600);
  EXPECT_TRUE(c.object().active_self());
  world->set_time_scale(1);
  // The 30 frames used 0.5 s of the 1.5 s before the pause, which leaves 1.0 s.
  EXPECT_NEAR(seconds_until_off(*world, c.object().id()), 1.0f, 2 * kFrame);
}

TEST(CounterText, ShowsTheNearestWholeSecond) {
  struct Case {
    float seconds;
    const char* shown;
  };
  // Halves go up: 0.5 shows 1 and 59.5 shows 60, as the text counts plain seconds and no minutes.
  for (Case c : {Case{0, "0"}, Case{0.49f, "0"}, Case{0.5f, "1"}, Case{1.6f, "2"}, Case{2.4f, "2"}, Case{59.5f, "60"}}) {
    EXPECT_EQ(whole_seconds_text(c.seconds), c.shown) << c.seconds;
  }
}

TEST_F(TogglesWorld, TheCounterCountsGameTimeFromItsFirstFrame) {
  SceneObject& clock = object("RaceClock", false);
  auto& label = clock.add<Label>();
  label.text = "--";
  auto& counter = clock.add<Counter>();
  counter.abc = label.id();
  counter.timer = 42;  // whatever it held, it starts from 0
  frames(10);
  EXPECT_EQ(label.text, "--");
  clock.set_active(true);
  frames(96);  // 1.6 s
  // The tolerance is just over one frame (0.0167 s), so it does not matter whether the first frame
  // itself is counted.
  EXPECT_NEAR(counter.timer, 1.6f, 0.02f);
  EXPECT_EQ(label.text, "2");
  world->set_time_scale(0);
  frames(120);
  EXPECT_EQ(label.text, "2");
  EXPECT_NEAR(counter.timer, 1.6f, 0.02f);
}

TEST_F(TogglesWorld, ACounterWithoutLabelIsReportedAndKeepsCounting) {
  auto& counter = object("Clock").add<Counter>();
  frames(61);
  EXPECT_NEAR(counter.timer, 1.0f, 0.02f);
  EXPECT_TRUE(reported("abc is empty"));
}

}  // namespace
}  // namespace fd::toggles_test
