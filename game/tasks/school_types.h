#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the school run's classes: the drop-off (DropSchool) and pick-up (PickKids) points, the
// timetable's OK (ClassScheduleOk) and the book stand's cash machine (ATMCashProccess).
void register_school_types(TypeRegistry& registry);

}  // namespace fd
