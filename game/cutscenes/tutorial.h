#pragma once
// The tutorial on the level controller's TutorialPanel (level 0 opens with it after its camera shot).
// It shows its steps one at a time, each as a picture, an arrow and a text that appear half a second
// apart, then its OK button; OK hides that step's arrow and text (its picture stays) and builds the
// next step, and on the last step starts the level's instruction panel and hides the tutorial panel.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"
#include "game/core/game_manager.h"

namespace fd {

// One tutorial step: three objects shown one after the other.
struct Ttutorial {
  ObjectRef Image, Arrow, Text;
  static void describe(RecordBuilder<Ttutorial>& r) {
    r.field("Image", &Ttutorial::Image).field("Arrow", &Ttutorial::Arrow).field("Text", &Ttutorial::Text);
  }
};

class Tutorial : public Component {
 public:
  std::vector<Ttutorial> tt;
  ObjectRef OkButton;
  int32_t counter = 0;  // the step shown
  Ref<GameManager> GM;

  void chaloOk();

  void start() override;

  static void describe(TypeBuilder<Tutorial>& t);

 private:
  Routine Aaa();
};

}  // namespace fd
