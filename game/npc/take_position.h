#pragma once
// A one-shot placer: on its first frame it makes Obj active, puts it at this object's position and
// rotation and, with meshOn, starts it walking to Destination (agent and walker enabled). Then it
// removes itself; its object stays.
#include "engine/scene/type_info.h"

namespace fd {

class TakePosition : public Component {
 public:
  ObjectRef Obj;          // the object placed
  bool meshOn = false;    // also start it walking
  ObjectRef Destination;  // target handed to Obj's walker

  void start() override;
  static void describe(TypeBuilder<TakePosition>& t);
};

}  // namespace fd
