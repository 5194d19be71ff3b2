#pragma once
// The success text of each level, typed on the success panel when the level is won.
#include <string>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class WinStatement : public Component {
 public:
  std::vector<std::string> LevelWinStatements;  // one per level 0..19

  static void describe(TypeBuilder<WinStatement>& t);
};

}  // namespace fd
