#pragma once
// A toggle for a button: each KroOnOff flips ObjectUsed between active and inactive.
#include "engine/scene/type_info.h"

namespace fd {

class OnOff : public Component {
 public:
  ObjectRef ObjectUsed;  // the object shown and hidden

  void KroOnOff();

  static void describe(TypeBuilder<OnOff>& t);
};

}  // namespace fd
