#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the school run's classes: the drop-off (DropSchool) and pick-up (PickKids) points, the
// timetable's OK (ClassScheduleOk), the book stand's cash machine (ATMCashProccess) and the points
// where walking up opens the school's panels (PanelPoint).
void register_school_types(TypeRegistry& registry);

}  // namespace fd
