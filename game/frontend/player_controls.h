#pragma once
// One on-screen control layout of the control settings: its objects, the first of which is the
// layout's control object (the one shown and hidden when layouts change).
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

struct PlayerControls {
  std::vector<ObjectRef> PControl;
  static void describe(RecordBuilder<PlayerControls>& r) { r.field("PControl", &PlayerControls::PControl); }
};

}  // namespace fd
