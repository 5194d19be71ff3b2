#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the family football's classes: the ball (FootBall) and the kicking spot (PlayGame).
void register_football_types(TypeRegistry& registry);

}  // namespace fd
