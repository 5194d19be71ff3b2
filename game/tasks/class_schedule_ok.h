#pragma once
// The timetable panel's OK: confirming the timetable switches its lists, Enables on and then
// Disables off, in list order.
#include <vector>

#include "engine/scene/type_info.h"

namespace fd {

class GameManager;

class ClassScheduleOk : public Component {
 public:
  std::vector<ObjectRef> Enables;
  std::vector<ObjectRef> Disables;
  Ref<GameManager> GM;  // found on the first frame

  void ClassOk();
  void EnableObjects();
  void DisableObjects();

  void start() override;
  static void describe(TypeBuilder<ClassScheduleOk>& t);
};

}  // namespace fd
