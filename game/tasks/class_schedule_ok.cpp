/*
 * Switches two lists of objects when the timetable is confirmed. ClassOk turns Enables on before
 * it turns Disables off, so an object named in both ends up inactive. Each half is registered as
 * an op too and can be run alone.
 */
#include "game/tasks/class_schedule_ok.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void ClassScheduleOk::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void ClassScheduleOk::ClassOk() {
  EnableObjects();
  DisableObjects();
}

void ClassScheduleOk::EnableObjects() { set_active(Enables, true); }

void ClassScheduleOk::DisableObjects() { set_active(Disables, false); }

void ClassScheduleOk::describe(TypeBuilder<ClassScheduleOk>& t) {
  t.field("Enables", &ClassScheduleOk::Enables)
      .field("Disables", &ClassScheduleOk::Disables)
      .field("GM", &ClassScheduleOk::GM);
  t.op("ClassOk", &ClassScheduleOk::ClassOk)
      .op("EnableObjects", &ClassScheduleOk::EnableObjects)
      .op("DisableObjects", &ClassScheduleOk::DisableObjects);
}

}  // namespace fd
