#pragma once
// Hides its own object CloseinGivenTime seconds of game time after the object's first active frame
// (a notice that closes itself). It does so once in the component's life: shown again later, the
// object stays.
#include <cstdint>

#include "engine/scene/type_info.h"

namespace fd {

class CloseObject : public Component {
 public:
  int32_t CloseinGivenTime = 0;  // seconds

  void CloseThisObject();

  void start() override;
  static void describe(TypeBuilder<CloseObject>& t);
};

}  // namespace fd
