/*
 * Registers the success texts as a field reachable by name.
 */
#include "game/core/win_statement.h"

namespace fd {

void WinStatement::describe(TypeBuilder<WinStatement>& t) {
  t.field("LevelWinStatements", &WinStatement::LevelWinStatements);
}

}  // namespace fd
