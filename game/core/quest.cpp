/*
 * Registers the instruction texts as a field reachable by name.
 */
#include "game/core/quest.h"

namespace fd {

void Quest::describe(TypeBuilder<Quest>& t) { t.field("LevelStatements", &Quest::LevelStatements); }

}  // namespace fd
