#pragma once
// A chair that slides back as somebody sits down: from its first enabled frame it moves along its
// own left-hand axis (or right-hand, with Lab) at 1 m per second of game time, for `speed` seconds,
// and then stops for good. The seating task enables it; scenes leave it disabled until then.
#include "engine/scene/type_info.h"

namespace fd {

class ChairBack : public Component {
 public:
  float speed = 0;    // seconds of sliding (so also metres)
  bool Lab = false;   // slide to the right instead of the left
  bool stop = false;  // the slide is over

  void ChairStop();

  void start() override;
  void update() override;
  static void describe(TypeBuilder<ChairBack>& t);
};

}  // namespace fd
