// The opening sequence that shows the first child of the level's zone for 6 s and then the tutorial.
#include <gtest/gtest.h>

#include "game/cutscenes/cut_scenes.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class OpeningSequence : public LevelFlow {};

TEST_F(OpeningSequence, ShowsTheZonesFirstChildThenDestroysItAndBringsTheTutorial) {
  open_level(0);
  SceneObject& zone = *obj(gm().LevelZones[0]);
  SceneObject& shown = *zone.child(0);  // "Thing"
  // Switched off first, so that finding it active below proves StartCutScene turned it on.
  shown.set_active(false);
  auto& sequence = world().create_object("Opening").add<CutScenes>();
  frames(1);
  SceneObject& father = at("/Family/Father");
  sequence.StartCutScene();
  EXPECT_TRUE(shown.active_self());
  EXPECT_FALSE(active(gm().MainCamera));
  EXPECT_FALSE(father.active_self());
  // Each wait counts from the end of the one before: the fade at 6 s, the cameras at about 7 s and
  // the tutorial at about 8 s.
  EXPECT_NEAR(seconds_until([&] { return active(gm().f_Image); }), 6.0f, 0.03f);
  EXPECT_NEAR(seconds_until([&] { return active(gm().MainCamera); }), 1.0f, 0.03f);
  EXPECT_TRUE(father.active_self());
  // Checked by name through the zone, because the shown reference points at a destroyed object by
  // now and must not be used.
  EXPECT_EQ(zone.find_child("Thing"), nullptr);
  EXPECT_FALSE(active(gm().TutorialPanel));
  EXPECT_NEAR(seconds_until([&] { return active(gm().TutorialPanel); }), 1.0f, 0.03f);
  EXPECT_TRUE(active(gm().PopupCanvas));
  EXPECT_FALSE(active(gm().Instruction));
}

}  // namespace
}  // namespace fd::level_flow_test
