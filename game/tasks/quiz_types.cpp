/*
 * Makes the four school test classes known to the registry by name, each with its header above and
 * one add call below.
 */
#include "game/tasks/quiz_types.h"

#include "game/tasks/fruit_test.h"
#include "game/tasks/prepare_test.h"
#include "game/tasks/quiz_session.h"
#include "game/tasks/start_test.h"

namespace fd {

void register_quiz_types(TypeRegistry& registry) {
  registry.add<StartTest>("StartTest");
  registry.add<PrepareTest>("PrepareTest");
  registry.add<QuizSession>("QuizSession");
  registry.add<FruitTest>("FruitTest");
}

}  // namespace fd
