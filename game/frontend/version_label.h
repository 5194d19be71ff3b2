#pragma once
// Shows the game's version on the Label of its object ("v0.1.0"), so a player reporting a fault can
// say which build they play. The number comes from the project's one version, not from scene data.
#include "engine/scene/type_info.h"

namespace fd {

class VersionLabel : public Component {
 public:
  void on_create() override;

  static void describe(TypeBuilder<VersionLabel>&) {}
};

}  // namespace fd
