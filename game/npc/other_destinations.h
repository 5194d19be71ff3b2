#pragma once
// Sends the family members the player does not control to their places of the level, once, on its
// first frame: each member with an object in this level's entry is tagged "OtherPlayers", made
// active, and walked there by its walker (NavMeshTest) and navigation agent. Order: son, daughter,
// father, mother. An empty slot leaves that member as it is; so does a slot naming the controlled
// member.
#include <vector>

#include "engine/scene/type_info.h"
#include "game/npc/other_pos.h"

namespace fd {

class OtherDestinations : public Component {
 public:
  std::vector<OtherPos> otherPositions;  // per level: where each member walks to
  Ref<GameManager> GM;                   // found in the scene on the first frame
  bool AssignPositions = false;          // the assignment has been made

  void SonPositionAssign();
  void DaughterPositionAssign();
  void FatherPositionAssign();
  void MotherPositionAssign();

  void start() override;
  void update() override;
  static void describe(TypeBuilder<OtherDestinations>& t);

 private:
  void send(ObjectRef GameManager::*member, ObjectRef OtherPos::*slot);
};

}  // namespace fd
