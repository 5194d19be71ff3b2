#pragma once
#include "engine/scene/type_info.h"

namespace fd {

// Registers the school tests' classes: the test room's doorway (StartTest), the revision board
// (PrepareTest), the projector quiz (QuizSession) and the fruit test (FruitTest).
void register_quiz_types(TypeRegistry& registry);

}  // namespace fd
