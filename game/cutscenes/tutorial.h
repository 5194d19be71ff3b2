#pragma once
// The tutorial on the level controller's TutorialPanel (level 0 opens with it after its camera shot).
// It shows its steps one at a time, each as a picture, an arrow and a text that appear half a second
// apart, then its OK button; OK hides that step's arrow, text and shade (its picture stays, dimmed by
// the next step's shade) and builds the next step, and on the last step starts the level's
// instruction panel and hides the tutorial panel.
#include <cstdint>
#include <vector>

#include "engine/scene/type_info.h"
#include "game/core/game_manager.h"

namespace fd {

// One tutorial step: three objects shown one after the other, and optionally a shade that dims the
// screen around the step's Image while the step is on (its first four children, each with a UiRect
// and a dark Image, are laid out as the cut-out's strips; see tutorial_cut_out.h). A step's shade
// goes before its Image among the panel's children, so that it dims the pictures of earlier steps
// and not its own parts.
struct Ttutorial {
  ObjectRef Image, Arrow, Text, Shade;
  static void describe(RecordBuilder<Ttutorial>& r) {
    r.field("Image", &Ttutorial::Image)
        .field("Arrow", &Ttutorial::Arrow)
        .field("Text", &Ttutorial::Text)
        .field("Shade", &Ttutorial::Shade);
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
  void place_shade(const Ttutorial& step);
};

}  // namespace fd
