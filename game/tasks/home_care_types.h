#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the care and tidiness moments of the home levels: the bath point (Bathroom), the
// hand-washing point (WashHands), the cleaning stop (SafaiProgram) and the seat (SitHere).
void register_home_care_types(TypeRegistry& registry);

}  // namespace fd
