#pragma once
// A seconds counter: from its first frame it counts game time and shows it on `abc` rounded to the
// nearest whole second ("2" after 1.6 s), as the race's clock.
#include <string>

#include "engine/scene/type_info.h"
#include "engine/ui/label.h"

namespace fd {

class Counter : public Component {
 public:
  float timer = 0;  // seconds counted so far
  Ref<Label> abc;   // shows them

  void start() override;
  void update() override;
  static void describe(TypeBuilder<Counter>& t);
};

// Whole seconds as the counter shows them: the nearest, halves away from zero.
std::string whole_seconds_text(float seconds);

}  // namespace fd
