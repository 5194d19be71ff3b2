// The tutorial on a tutorial panel of the level flow's test scene in level 0: three steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ui_rect.h"
#include "game/cutscenes/tutorial.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

// Plays a Tutorial step by step and checks which objects are on after each wait and each Ok. The
// fixture's show() hangs the component, its Ok button and the parts of each step on the panel, all
// of them off, and then switches the panel on. From there a test lets scene time run with
// seconds_until and calls chaloOk itself in place of a press. Shade stays unset unless a test
// fills it in.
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
        SceneObject& o = world().create_object("Part", panel.id());
        o.set_active(false);
        *part = o.id();
      }
      t.tt.push_back(step);
    }
    // Switched on last, with tt and OkButton complete. No frame runs before the return, so a test
    // can still add rects and shades ahead of the first step.
    panel.set_active(true);
    return t;
  }
  // Reads the object's own flag, so a picture still counts as on after the panel around it has
  // been hidden.
  bool on(ObjectRef ref) const { return obj(ref)->active_self(); }
};

TEST_F(TutorialSteps, AStepBuildsUpPictureArrowTextAndThenOk) {
  Tutorial& t = show(3);
  const Ttutorial& s = t.tt[0];
  frames(1);  // the panel's first frame
  // Each wait starts where the one before ended: picture at 0.5 s, arrow at 1 s, text at 1.5 s and
  // Ok at 3.5 s after the first frame.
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
  // The first step is also the last, so the counter stays at 0, a valid index into tt.
  EXPECT_EQ(t.counter, 0);
  EXPECT_FALSE(active(gm().TutorialPanel));
  EXPECT_NEAR(seconds_until([&] { return active(gm().Instruction); }), 2.0f, 0.03f);
}

TEST_F(TutorialSteps, EachStepDimsAroundItsOwnPictureFromThePictureOnAndUntilItsOk) {
  Tutorial& t = show(2);
  SceneObject& panel = *obj(gm().TutorialPanel);
  const RectF screen{0, 0, 1280, 720};
  const RectF pictures[] = {{90, 400, 300, 250}, {900, 60, 200, 200}};
  for (size_t i = 0; i < t.tt.size(); ++i) {
    UiRect& r = obj(t.tt[i].Image)->add<UiRect>();
    // With anchors and pivot at zero, position is the rect's corner and size is absolute, so on
    // this screen the picture lies exactly at pictures[i].
    r.anchor_min = r.anchor_max = r.pivot = Vec3::zero();
    r.position = {pictures[i].x, pictures[i].y, 0};
    r.size = {pictures[i].w, pictures[i].h, 0};
    SceneObject& shade = world().create_object("Shade", panel.id());
    shade.set_active(false);
    for (int k = 0; k < 4; ++k) world().create_object("Strip", shade.id()).add<UiRect>();
    t.tt[i].Shade = shade.id();
  }
  // Whether the step's shade dims a point: one of its strips covers it.
  const auto dims = [&](size_t step, float x, float y) {
    SceneObject& shade = *obj(t.tt[step].Shade);
    for (size_t k = 0; k < 4; ++k) {
      if (layout_rect(screen, must(shade.child(k)->get<UiRect>())).contains(x, y)) return true;
    }
    return false;
  };
  for (size_t step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    seconds_until([&] { return on(t.tt[step].Image); });
    EXPECT_TRUE(on(t.tt[step].Shade));
    const RectF& mine = pictures[step];
    const RectF& other = pictures[1 - step];
    EXPECT_FALSE(dims(step, mine.centre_x(), mine.centre_y()));
    EXPECT_FALSE(dims(step, mine.x + 2, mine.y + 2));
    EXPECT_TRUE(dims(step, other.centre_x(), other.centre_y()));
    // A point outside both pictures: they span y 400 to 650 and 60 to 260, and this one is at 710.
    EXPECT_TRUE(dims(step, 640, 710));
    seconds_until([&] { return on(t.OkButton); });
    t.chaloOk();
    // Only the first Ok leads to another step; the last one closes the whole panel.
    if (step == 0) {
      EXPECT_FALSE(on(t.tt[0].Shade));
    }
  }
}

TEST_F(TutorialSteps, AShadeWithoutItsStripsIsReportedAndTheStepStillPlays) {
  Tutorial& t = show(1);
  SceneObject& panel = *obj(gm().TutorialPanel);
  obj(t.tt[0].Image)->add<UiRect>();
  SceneObject& shade = world().create_object("Shade", panel.id());
  shade.set_active(false);
  t.tt[0].Shade = shade.id();
  std::vector<std::string> seen;
  world().problems().set_sink([&](const std::string& line) { seen.push_back(line); });
  EXPECT_GT(seconds_until([&] { return on(t.OkButton); }), 0);
  EXPECT_TRUE(on(t.tt[0].Text));
  const auto about_strips = std::count_if(seen.begin(), seen.end(), [](const std::string& line) {
    return line.find("Shade needs an Image with a UiRect and four strips") != std::string::npos;
  });
  // Once for the whole step, not once per frame.
  EXPECT_EQ(about_strips, 1);
}

}  // namespace
}  // namespace fd::level_flow_test
