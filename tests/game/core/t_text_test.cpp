// Typed text: one character at a time with a click, from its object's first activation, on game time.
#include <gtest/gtest.h>

#include "engine/audio/sound_player.h"
#include "game/core/t_text.h"
#include "tests/game/core/level_flow_world.h"

namespace fd::level_flow_test {
namespace {

class TypedText : public LevelFlow {
 protected:
  // An inactive object with a label already holding `before`, its own sound player and a T_Text.
  T_Text& typed(const std::string& statement, const std::string& before = "") {
    open_level(5);
    SceneObject& o = world().create_object("Typed");
    o.set_active(false);
    Label& label = o.add<Label>();
    label.text = before;
    o.add<SoundPlayer>();
    T_Text& t = o.add<T_Text>();
    t.Statement = statement;
    t.MyText = label.id();
    t.clip = SoundAsset{"typing"};
    return t;
  }
  std::string text(const T_Text& t) const { return label_text(t.MyText); }
  // Clicks the typed object played, all at the typing volume.
  int clicks() const {
    int n = 0;
    for (const PlayedSound& s : audio_->played()) {
      if (s.source != "/Typed") continue;
      EXPECT_EQ(s.clip, "typing");
      EXPECT_FLOAT_EQ(s.volume, 0.8f);
      ++n;
    }
    return n;
  }
};

TEST_F(TypedText, TypesAfterWhatTheLabelHoldsACharacterEveryFourHundredthsOfASecond) {
  T_Text& t = typed("Hé!", "> ");  // the é is two bytes and one character
  frames(5);
  EXPECT_EQ(text(t), "> ");  // nothing before its object is shown
  t.object().set_active(true);
  frames(1);
  EXPECT_EQ(text(t), "> H");
  EXPECT_EQ(clicks(), 1);
  seconds(0.04f);
  EXPECT_EQ(text(t), "> Hé");
  seconds(0.04f);
  EXPECT_EQ(text(t), "> Hé!");
  seconds(1);
  EXPECT_EQ(text(t), "> Hé!");
  EXPECT_EQ(clicks(), 3);
}

TEST_F(TypedText, KeepsItsPaceOnFramesShorterThanAStep) {
  T_Text& t = typed("abcdefghij");
  t.object().set_active(true);
  // 125 frames a second: a step of 0.04 s takes five frames (a 0.05 s step would take seven).
  for (int i = 0; i < 20; ++i) world().frame(0.008f);
  EXPECT_EQ(text(t), "abcd");
}

TEST_F(TypedText, StoppedTimeLeavesTheTextPartlyTypedAndASecondShowingTypesNothingNew) {
  T_Text& t = typed("abcdefghij");
  t.object().set_active(true);
  seconds(0.1f);
  const std::string partial = text(t);
  ASSERT_GT(partial.size(), 1u);
  ASSERT_LT(partial.size(), 10u);
  world().set_time_scale(0);
  seconds(2);
  EXPECT_EQ(text(t), partial);

  world().set_time_scale(1);
  t.object().set_active(false);  // its typing ends for good
  t.object().set_active(true);
  seconds(1);
  EXPECT_EQ(text(t), partial);
}

TEST_F(TypedText, AnEmptyStatementTypesNothingAndPlaysNoClick) {
  T_Text& t = typed("", "kept");
  t.object().set_active(true);
  seconds(1);
  EXPECT_EQ(text(t), "kept");
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace fd::level_flow_test
