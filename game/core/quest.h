#pragma once
// The instruction text of each level, typed on the instruction panel when the level starts.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class Quest : public Component {
 public:
  std::vector<std::string> LevelStatements;  // one per level 0..19

  static void describe(TypeBuilder<Quest>& t);
};

}  // namespace fd
