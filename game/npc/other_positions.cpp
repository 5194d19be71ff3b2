/*
 * Applies a family table by writing positions and rotations directly, with no walking: the first
 * update runs the four assignments, and place copies the pose of each slot that family_slot
 * returns filled. That lookup needs the level controller, so start finds it first. An object whose
 * AssignPositions is already true places nobody by itself, but its registered operations still
 * place a member when called.
 */
#include "game/npc/other_positions.h"

#include "engine/scene/world.h"
#include "game/core/game_manager.h"

namespace fd {

void OtherPositions::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void OtherPositions::update() {
  if (AssignPositions) return;
  SonPositionAssign();
  DaughterPositionAssign();
  FatherPositionAssign();
  MotherPositionAssign();
  AssignPositions = true;
}

void OtherPositions::place(ObjectRef GameManager::*member, ObjectRef OtherPos::*slot) {
  FamilySlot s = family_slot(*this, otherPositions, get(GM), member, slot);
  if (!s) return;
  s.member->set_active(true);
  s.member->set_position(s.place->position());
  // The pose is copied once, so update does not follow a place that moves later.
  s.member->set_rotation(s.place->rotation());
}

void OtherPositions::SonPositionAssign() { place(&GameManager::Son, &OtherPos::SonPosition); }
void OtherPositions::DaughterPositionAssign() { place(&GameManager::Daughter, &OtherPos::DaughterPosition); }
void OtherPositions::FatherPositionAssign() { place(&GameManager::Father, &OtherPos::DadPosition); }
void OtherPositions::MotherPositionAssign() { place(&GameManager::Mother, &OtherPos::MomPosition); }

void OtherPositions::describe(TypeBuilder<OtherPositions>& t) {
  t.field("otherPositions", &OtherPositions::otherPositions)
      .field("GM", &OtherPositions::GM)
      .field("AssignPositions", &OtherPositions::AssignPositions);
  t.op("SonPositionAssign", &OtherPositions::SonPositionAssign)
      .op("DaughterPositionAssign", &OtherPositions::DaughterPositionAssign)
      .op("FatherPositionAssign", &OtherPositions::FatherPositionAssign)
      .op("MotherPositionAssign", &OtherPositions::MotherPositionAssign);
}

}  // namespace fd
