// The tutorial on a tutorial panel of the level flow's test scene in level 0: three steps.
#include <gtest/gtest.h>

#include "game/cutscenes/tutorial.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// These tests build a tutorial by hand on the level 0 panel and drive it by simulated time and
// direct calls to chaloOk. show() must run first, since it opens the level, wires up the hidden
// parts and only then activates the panel. From there a test waits for the OK button, presses it,
// and finally waits for the instruction panel to open.
class TutorialSteps : public LevelFlow {
 protected:
  // The panel with `steps` steps, shown as the level 0 opening shows it.
  Tutorial& show(int steps) {
    open_level(0);
    SceneObject& panel = *obj(gm().TutorialPanel);
    auto& t = panel.add<Tutorial>();
    SceneObject& ok = world().create_object("Ok", panel.id());
    ok.set_active(false);
    t.OkButton = ok.id();
    for (int i = 0; i < steps; ++i) {
      Ttutorial step;
      for (ObjectRef* part : {&step.Image, &step.Arrow, &step.Text}) {
        // Each part starts hidden, so a later wait can only end because the tutorial switched it
        // on.
        SceneObject& o = world().create_object("Part", panel.id());
        o.set_active(false);
        *part = o.id();
      }
      t.tt.push_back(step);
    }
    panel.set_active(true);
    return t;
  }
  // Reads the object's own flag, so a part still counts as on after the panel around it has been
  // hidden.
  bool on(ObjectRef ref) const { return obj(ref)->active_self(); }
};

TEST_F(TutorialSteps, AStepBuildsUpPictureArrowTextAndThenOk) {
  Tutorial& t = show(3);
  const Ttutorial& s = t.tt[0];
  frames(1);  // the panel's first frame
  // Each wait starts where the previous one ended, so the delays add up: OK comes about 0.5 + 0.5
  // + 0.5 + 2 = 3.5 s after the first frame.
  EXPECT_NEAR(seconds_until([&] { return on(s.Image); }), 0.5f, 0.03f);
  EXPECT_FALSE(on(s.Arrow));
  EXPECT_NEAR(seconds_until([&] { return on(s.Arrow); }), 0.5f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return on(s.Text); }), 0.5f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return on(t.OkButton); }), 2.0f, 0.03f);
}

TEST_F(TutorialSteps, OkMovesOnKeepingEarlierPicturesAndTheLastOkOpensTheInstructions) {
  Tutorial& t = show(3);
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_GT(seconds_until([&] { return on(t.OkButton); }), 0);
    EXPECT_EQ(t.counter, step);
    t.chaloOk();
    // The last press closes the panel instead of moving on, so the clearing of a step's parts is
    // checked only for steps 0 and 1.
    if (step < 2) {
      EXPECT_FALSE(on(t.OkButton));
      EXPECT_FALSE(on(t.tt[size_t(step)].Arrow));
      EXPECT_FALSE(on(t.tt[size_t(step)].Text));
    }
  }
  for (const Ttutorial& s : t.tt) EXPECT_TRUE(on(s.Image));
  EXPECT_FALSE(active(gm().TutorialPanel));
  EXPECT_NEAR(seconds_until([&] { return active(gm().Instruction); }), 2.0f, 0.03f);
}

TEST_F(TutorialSteps, WithASingleStepOkGoesStraightToTheInstructions) {
  Tutorial& t = show(1);
  seconds_until([&] { return on(t.OkButton); });
  t.chaloOk();
  // The first OK is also the last here, so the counter never advances.
  EXPECT_EQ(t.counter, 0);
  EXPECT_FALSE(active(gm().TutorialPanel));
  EXPECT_NEAR(seconds_until([&] { return active(gm().Instruction); }), 2.0f, 0.03f);
}

}  // namespace
}  // namespace fd::level_flow_test
