/*
 * Works through a family table in one update: the four assignments run in turn, and each goes
 * through send, which has family_slot find the member and its place and then gives that place to
 * the member's walker. The level controller found in start must be there by then, or family_slot
 * yields nothing. The assignments are registered as operations too, and one called that way does
 * not look at AssignPositions.
 */
#include "game/npc/other_destinations.h"

#include "engine/nav/nav_agent.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/npc/nav_mesh_test.h"

namespace fd {

void OtherDestinations::start() {
  if (GameManager* gm = world().find_first<GameManager>(true)) GM = gm->id();
}

void OtherDestinations::update() {
  if (AssignPositions) return;
  SonPositionAssign();
  DaughterPositionAssign();
  FatherPositionAssign();
  MotherPositionAssign();
  // Set whether or not each member could be sent, so a reported problem is not tried again every
  // frame.
  AssignPositions = true;
}

// The two member pointers pick the GameManager field and the table column, so one body serves all
// four members.
void OtherDestinations::send(ObjectRef GameManager::*member, ObjectRef OtherPos::*slot) {
  FamilySlot s = family_slot(*this, otherPositions, get(GM), member, slot);
  if (!s) return;
  s.member->set_tag("OtherPlayers");
  s.member->set_active(true);
  auto* walker = s.member->get<NavMeshTest>();
  auto* agent = s.member->get<NavAgent>();
  // The member is already tagged and active here; lacking either component, it is shown but gets
  // no target.
  if (!walker || !agent) {
    report_problem(s.member->path() + " has no NavMeshTest and NavAgent to walk with");
    return;
  }
  walker->set_enabled(true);
  agent->set_enabled(true);
  walker->Destination = s.place->id();
}

void OtherDestinations::SonPositionAssign() { send(&GameManager::Son, &OtherPos::SonPosition); }
void OtherDestinations::DaughterPositionAssign() { send(&GameManager::Daughter, &OtherPos::DaughterPosition); }
void OtherDestinations::FatherPositionAssign() { send(&GameManager::Father, &OtherPos::DadPosition); }
void OtherDestinations::MotherPositionAssign() { send(&GameManager::Mother, &OtherPos::MomPosition); }

void OtherDestinations::describe(TypeBuilder<OtherDestinations>& t) {
  t.field("otherPositions", &OtherDestinations::otherPositions)
      .field("GM", &OtherDestinations::GM)
      .field("AssignPositions", &OtherDestinations::AssignPositions);
  t.op("SonPositionAssign", &OtherDestinations::SonPositionAssign)
      .op("DaughterPositionAssign", &OtherDestinations::DaughterPositionAssign)
      .op("FatherPositionAssign", &OtherDestinations::FatherPositionAssign)
      .op("MotherPositionAssign", &OtherDestinations::MotherPositionAssign);
}

}  // namespace fd
