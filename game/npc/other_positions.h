#pragma once
// Puts the family members the player does not control at their places of the level, once, on its
// first frame: each member with an object in this level's entry is made active and given that
// object's position and then its rotation. Tags, walkers and agents are left alone. Order: son,
// daughter, father, mother. An empty slot leaves that member as it is; so does a slot naming the
// controlled member.
#include <vector>

#include "engine/scene/type_info.h"
#include "game/npc/other_pos.h"

namespace fd {

class OtherPositions : public Component {
 public:
  std::vector<OtherPos> otherPositions;  // per level: where each member stands
  Ref<GameManager> GM;                   // found in the scene on the first frame
  bool AssignPositions = false;          // the assignment has been made

  void SonPositionAssign();
  void DaughterPositionAssign();
  void FatherPositionAssign();
  void MotherPositionAssign();

  void start() override;
  void update() override;
  static void describe(TypeBuilder<OtherPositions>& t);

 private:
  void place(ObjectRef GameManager::*member, ObjectRef OtherPos::*slot);
};

}  // namespace fd
