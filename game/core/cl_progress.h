#pragma once
// Records progress when a won level is left: the next level to open and the unlock mark, which
// only ever rises.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class CLProgress : public Component {
 public:
  // Stores currentLevel + 1 under key and raises the stored SavedLevel to it when it is higher,
  // logging "Proceed to Level N".
  void UpdateLevel(std::string_view key, int currentLevel);

  static void describe(TypeBuilder<CLProgress>& t) {
    t.op("UpdateLevel", {ArgKind::String, ArgKind::Int}, [](CLProgress& p, const std::vector<OpArg>& a) {
      p.UpdateLevel(std::get<std::string>(a[0]), std::get<int>(a[1]));
    });
  }
};

}  // namespace fd
