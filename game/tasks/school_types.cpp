/*
 * Enters five component classes in the registry it is handed, each under a string that matches its
 * C++ class name exactly, down to the spelling of ATMCashProccess.
 */
#include "game/tasks/school_types.h"

#include "game/tasks/atm_cash_proccess.h"
#include "game/tasks/class_schedule_ok.h"
#include "game/tasks/drop_school.h"
#include "game/tasks/panel_point.h"
#include "game/tasks/pick_kids.h"

namespace fd {

void register_school_types(TypeRegistry& registry) {
  registry.add<DropSchool>("DropSchool");
  registry.add<PickKids>("PickKids");
  registry.add<ClassScheduleOk>("ClassScheduleOk");
  registry.add<ATMCashProccess>("ATMCashProccess");
  registry.add<PanelPoint>("PanelPoint");
}

}  // namespace fd
