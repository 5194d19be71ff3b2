/*
 * Resolves one member and one column of a family table to scene objects, or to an empty slot that
 * tells the caller to skip the member.
 */
#include "game/npc/other_pos.h"

#include <string>

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

FamilySlot family_slot(const Component& owner, const std::vector<OtherPos>& table, const GameManager* gm,
                       ObjectRef GameManager::*member, ObjectRef OtherPos::*slot) {
  if (!gm) {
    owner.report_problem("no GameManager in the scene; the family table does nothing");
    return {};
  }
  // With three entries, levels 0 to 2 pass, while -1 and 3 are reported.
  if (gm->Level < 0 || size_t(gm->Level) >= table.size()) {
    owner.report_problem("otherPositions has no entry for level " + std::to_string(gm->Level) +
                         "; give it one entry per level");
    return {};
  }
  FamilySlot s{owner.get(gm->*member), owner.get(table[size_t(gm->Level)].*slot)};
  // Unlike a level without an entry, an unset slot is skipped without a report.
  if (!s) return {};
  if (s.member == gm->controlled()) return {};
  return s;
}

}  // namespace fd
